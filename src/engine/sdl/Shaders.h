#pragma once
// The renderer's GLSL sources, in the language GLSL 3.30 and GLSL ES 3.00 share (the version
// line is the target's, TALLOWFEN_GLSL_VERSION).

#include <string>

#include "engine/sdl/Gl.h"

namespace engine::sdl::shaders {

// Flat-shaded meshes: one directional light, hemispheric ambient and distance haze towards the
// sky's horizon colour, so far things melt into the sky instead of ending at a hard edge. Light
// and haze are worked out per vertex (the shapes are low-poly and flat, so light is the same
// over a face): a pixel only multiplies its colour by one and adds the other, which is what
// software GL can afford over a full screen. Across a mesh that is large for its distance (the
// ground under the viewer, a wall close by) the distance to the viewer is far from linear, so
// those are built with PIXEL_HAZE, which works the haze out per pixel. The fragment shader is
// also built with TEXTURED defined for textured materials, without for the rest (software GL
// runs both sides of a branch).
inline constexpr const char* kMeshVertex = TALLOWFEN_GLSL_VERSION R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform int uLit;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;       // colour x intensity
uniform vec3 uAmbient;
uniform vec3 uHazeColor;
uniform float uHazeDensity;
out vec3 vScale;    // what the base colour is multiplied by
out vec3 vAdd;      // the highlight (and the haze) added on top
out vec2 vUv;
#ifdef PIXEL_HAZE
out vec3 vToCamera; // exact across a face, unlike its length over a large one
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 toCamera = uCameraPosition - world.xyz;
  vec3 scale = vec3(1.0);
  vec3 add = vec3(0.0);
  if (uLit == 1) {
    vec3 n = normalize(uNormalMatrix * aNormal);
    // Flat shapes are seen from both sides: light the side that faces the viewer.
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Sky light from above, a little bounce from the ground below.
    vec3 ambient = uAmbient * mix(0.72, 1.12, n.y * 0.5 + 0.5);
    vec3 h = normalize(-uLightDirection + normalize(toCamera));
    float specular = pow(max(dot(n, h), 0.0), 48.0) * 0.12;
    scale = ambient + uLightColor * diffuse;
    add = uLightColor * specular;
  }
#ifdef PIXEL_HAZE
  vToCamera = toCamera;
  vScale = scale;
  vAdd = add;
#else
  float haze = min(1.0 - exp(-uHazeDensity * length(toCamera)), 0.85);
  vScale = scale * (1.0 - haze);
  vAdd = add * (1.0 - haze) + uHazeColor * haze;
#endif
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = TALLOWFEN_GLSL_VERSION R"(
in vec3 vScale;
in vec3 vAdd;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
#ifdef PIXEL_HAZE
in vec3 vToCamera;
uniform vec3 uHazeColor;
uniform float uHazeDensity;
#endif
out vec4 fragColor;
void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
  vec3 rgb = base.rgb * vScale + vAdd;
#ifdef PIXEL_HAZE
  rgb = mix(rgb, uHazeColor, min(1.0 - exp(-uHazeDensity * length(vToCamera)), 0.85));
#endif
  fragColor = vec4(rgb, base.a);
}
)";

// The sky: a grid over the viewport whose vertices work out the colour of their view ray (the
// gradient by the ray's height and the wide glow round the sun), which a pixel then only blends
// between; the colour changes slowly enough across the screen for that to be exact to the eye.
// The sun's small bright disc is too sharp for the grid: with SUN defined (when it can be in
// view) each pixel adds it.
inline constexpr int kSkyColumns = 24;
inline constexpr int kSkyRows = 48;
inline constexpr const char* kSkyVertex = TALLOWFEN_GLSL_VERSION R"(
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform ivec2 uGrid;         // columns, rows
out vec3 vColor;
out vec3 vRay;
void main() {
  // The grid's corners row by row (the index buffer makes the cells' triangles of them, so each
  // corner is worked out once, not once for each of the six triangles it belongs to).
  int columns = uGrid.x + 1;
  ivec2 c = ivec2(gl_VertexID - (gl_VertexID / columns) * columns, gl_VertexID / columns);
  vec2 p = vec2(c) / vec2(uGrid) * 2.0 - 1.0;
  vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPosition;
  vec3 dir = normalize(vRay);
  float up = dir.y;
  vec3 rgb = up >= 0.0 ? mix(uHorizon, uTop, pow(smoothstep(0.0, 0.75, up), 0.8))
                       : mix(uHorizon, uBottom, smoothstep(0.0, 0.2, -up));
  float sun = max(dot(dir, uSunDirection), 0.0);
  vColor = rgb + uSunColor * (pow(sun, 12.0) * 0.12);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = TALLOWFEN_GLSL_VERSION R"(
in vec3 vColor;
in vec3 vRay;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 rgb = vColor;
#ifdef SUN
  float sun = max(dot(normalize(vRay), uSunDirection), 0.0);
  rgb += uSunColor * (pow(sun, 350.0) * 0.9);
#endif
  fragColor = vec4(rgb, 1.0);
}
)";

// UI quads in screen pixels: colour × texture (white when none), with an optional radial,
// horizontal or vertical fill cut, and rounded corners drawn from the distance to the edge.
inline constexpr const char* kUiVertex = TALLOWFEN_GLSL_VERSION R"(
layout(location = 0) in vec2 aPosition;  // screen pixels
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;     // 0 … 1 across the rect
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aRect;      // the rect's size in pixels, its corner radius
layout(location = 5) in vec4 aFill;      // method, amount, origin, clockwise
layout(location = 6) in float aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 qColor;
flat out vec2 qRectSize;
flat out float qCornerRadius;
flat out int qFillMethod;
flat out float qFillAmount;
flat out int qFillOrigin;
flat out int qFillClockwise;
flat out int qShape;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  qColor = aColor;
  qRectSize = aRect.xy;
  qCornerRadius = aRect.z;
  qFillMethod = int(aFill.x + 0.5);
  qFillAmount = aFill.y;
  qFillOrigin = int(aFill.z + 0.5);
  qFillClockwise = int(aFill.w + 0.5);
  qShape = int(aShape + 0.5);
#ifdef NEAREST
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, -1.0, 1.0);  // in front of any mesh
#else
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
#endif
}
)";

// Built once per kind of quad, by defining one of these (software GL runs both sides of a
// branch, so a text or a plain colour must not pay for the radial fill):
//   COLOR    the colour as is (plain rectangles)
//   TEXTURED texture x the colour (sprites)
//   ROUNDED  the colour with the rounded-rectangle cut (builtin/rounded and pill)
//   TEXT     the texture's alpha x the colour
//   GENERAL  all of it: fills, texture, corners, the drawn shapes (star, ring, disc)
inline constexpr const char* kUiFragment = TALLOWFEN_GLSL_VERSION R"(
in vec2 vUv;
in vec2 vLocal;
uniform sampler2D uTexture;
// What sets one quad apart from the next comes with its vertices, the same over the whole quad,
// so that quads of one kind are drawn together.
flat in vec4 qColor;
flat in int qFillMethod;      // 0 none, 1 horizontal, 2 vertical, 3 radial
flat in float qFillAmount;
flat in int qFillOrigin;
flat in int qFillClockwise;
flat in vec2 qRectSize;       // pixels
flat in float qCornerRadius;  // pixels; 0 for square corners
flat in int qShape;           // GENERAL: 0 rectangle (rounded by qCornerRadius), 1 star, 2 ring, 3 disc
out vec4 fragColor;
const float TAU = 6.28318530718;
// Signed distance to a five-pointed star of outer radius r, its points' inner share rf, point up.
float StarDistance(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float ShapeCoverage() {
  vec2 centred = vLocal * qRectSize - qRectSize * 0.5;
  float radius = min(qRectSize.x, qRectSize.y) * 0.5;
  if (qShape == 1)  // nudged down a little so the star sits visually centred in its box
    return clamp(0.5 - StarDistance(centred + vec2(0.0, radius * 0.08), radius * 0.98, 0.42), 0.0, 1.0);
  if (qShape == 2) {
    float band = radius * 0.26;
    return clamp(0.5 - (abs(length(centred) - (radius - band * 0.5)) - band * 0.5), 0.0, 1.0);
  }
  return clamp(0.5 - (length(centred) - radius), 0.0, 1.0);
}
float RoundedCoverage() {
  // Distance outside a rounded rectangle, smoothed over one pixel for a clean edge.
  vec2 halfSize = qRectSize * 0.5;
  vec2 q = abs(vLocal * qRectSize - halfSize) - (halfSize - vec2(qCornerRadius));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - qCornerRadius;
  return clamp(0.5 - d, 0.0, 1.0);
}
void main() {
#if defined(COLOR)
  fragColor = qColor;
#elif defined(TEXTURED)
  fragColor = texture(uTexture, vUv) * qColor;
#elif defined(ROUNDED)
  fragColor = qColor * vec4(1.0, 1.0, 1.0, RoundedCoverage());
#elif defined(TEXT)
  fragColor = vec4(qColor.rgb, qColor.a * texture(uTexture, vUv).a);
#else
  if (qFillMethod == 1) {
    float x = qFillOrigin == 1 ? 1.0 - vLocal.x : vLocal.x;
    if (x > qFillAmount) discard;
  } else if (qFillMethod == 2) {
    float y = qFillOrigin == 1 ? 1.0 - vLocal.y : vLocal.y;
    if (y > qFillAmount) discard;
  } else if (qFillMethod == 3) {
    vec2 d = vLocal - 0.5;
    // Angle from the origin side, growing in the fill's direction.
    float start = qFillOrigin == 0 ? -0.25 * TAU : qFillOrigin == 1 ? 0.0 : qFillOrigin == 2 ? 0.25 * TAU : 0.5 * TAU;
    float a = atan(d.y, d.x) - start;
    if (qFillClockwise == 1) a = -a;
    a = mod(a, TAU);
    if (a > qFillAmount * TAU) discard;
  }
  float coverage = qShape != 0 ? ShapeCoverage() : qCornerRadius > 0.0 ? RoundedCoverage() : 1.0;
  fragColor = texture(uTexture, vUv) * qColor * vec4(1.0, 1.0, 1.0, coverage);
#endif
}
)";

// A shader source with a line of #defines after its #version line.
inline std::string WithDefine(const std::string& source, const char* name) {
  std::string s(source);
  if (!name) return s;
  const std::size_t eol = s.find('\n');
  return s.insert(eol + 1, std::string("#define ") + name + " 1\n");
}

}  // namespace engine::sdl::shaders
