#pragma once
// The renderer's GLSL sources (OpenGL 3.3 core).

namespace engine::sdl::shaders {

// Flat-shaded meshes: one directional light, hemispheric ambient and distance haze towards the
// sky's horizon colour, so far things melt into the sky instead of ending at a hard edge.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform int uLit;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;       // colour × intensity
uniform vec3 uAmbient;
uniform vec3 uHazeColor;
uniform float uHazeDensity;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
  if (uTextured == 1) base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  vec3 toCamera = uCameraPosition - vWorld;
  vec3 n = normalize(vNormal);
  // Flat shapes are seen from both sides: light the side that faces the viewer.
  if (dot(n, toCamera) < 0.0) n = -n;
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Sky light from above, a little bounce from the ground below.
    vec3 ambient = uAmbient * mix(0.72, 1.12, n.y * 0.5 + 0.5);
    vec3 h = normalize(-uLightDirection + normalize(toCamera));
    float specular = pow(max(dot(n, h), 0.0), 48.0) * 0.12;
    rgb = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular;
  }
  float haze = 1.0 - exp(-uHazeDensity * length(toCamera));
  rgb = mix(rgb, uHazeColor, clamp(haze, 0.0, 0.85));
  fragColor = vec4(rgb, base.a);
}
)";

// The sky: one triangle over the viewport; the colour follows the height of the view ray, with
// a soft glow where the sun is.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  float up = dir.y;
  vec3 rgb = up >= 0.0 ? mix(uHorizon, uTop, pow(smoothstep(0.0, 0.75, up), 0.8))
                       : mix(uHorizon, uBottom, smoothstep(0.0, 0.2, -up));
  float sun = max(dot(dir, uSunDirection), 0.0);
  rgb += uSunColor * (pow(sun, 350.0) * 0.9 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(rgb, 1.0);
}
)";

// UI quads in screen pixels: colour × texture (white when none), with an optional radial,
// horizontal or vertical fill cut, and rounded corners drawn from the distance to the edge.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // screen pixels
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;     // 0 … 1 across the rect
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uFillMethod;      // 0 none, 1 horizontal, 2 vertical, 3 radial
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uFillClockwise;
uniform int uAlphaOnly;       // text: the texture's alpha only
uniform vec2 uRectSize;       // pixels
uniform float uCornerRadius;  // pixels; 0 for square corners
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
  if (uFillMethod == 1) {
    float x = uFillOrigin == 1 ? 1.0 - vLocal.x : vLocal.x;
    if (x > uFillAmount) discard;
  } else if (uFillMethod == 2) {
    float y = uFillOrigin == 1 ? 1.0 - vLocal.y : vLocal.y;
    if (y > uFillAmount) discard;
  } else if (uFillMethod == 3) {
    vec2 d = vLocal - 0.5;
    // Angle from the origin side, growing in the fill's direction.
    float start = uFillOrigin == 0 ? -0.25 * TAU : uFillOrigin == 1 ? 0.0 : uFillOrigin == 2 ? 0.25 * TAU : 0.5 * TAU;
    float a = atan(d.y, d.x) - start;
    if (uFillClockwise == 1) a = -a;
    a = mod(a, TAU);
    if (a > uFillAmount * TAU) discard;
  }
  vec4 tex = texture(uTexture, vUv);
  if (uAlphaOnly == 1) tex = vec4(1.0, 1.0, 1.0, tex.a);
  float coverage = 1.0;
  if (uCornerRadius > 0.0) {
    // Distance outside a rounded rectangle, smoothed over one pixel for a clean edge.
    vec2 halfSize = uRectSize * 0.5;
    vec2 q = abs(vLocal * uRectSize - halfSize) - (halfSize - vec2(uCornerRadius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uCornerRadius;
    coverage = clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = tex * uColor * vec4(1.0, 1.0, 1.0, coverage);
}
)";

}  // namespace engine::sdl::shaders
