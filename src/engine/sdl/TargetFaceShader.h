#pragma once
// The archery target's face, drawn on one disc: each pixel works out its distance from the disc's
// centre and takes the colour of the ring it lies in, blending across a ring's edge over the
// pixel's own footprint (fwidth). So the rings stay round and smooth at any distance without
// multisampling the frame, and a far target still shows its five colour bands.
//
// The radii are the scoring rings of the game (the face is 0.6005 across to its outer ring, with
// a rim out to 0.68), so what the eye sees as a ring is the ring that scores. Lit like every other
// mesh (the vertex shader is the mesh's): light and haze arrive per vertex
// (haze per pixel with PIXEL_HAZE, for a face seen from close by). The
// material's colour is left out (only its alpha counts): a face is one disc out to the rim
// (content/prefab/jianba), which fills each of its pixels once however close the camera comes.

#include "engine/sdl/Gl.h"

namespace engine::sdl::shaders {

// Outer radius of each band, from the bull's-eye out to the rim, in scene units.
inline constexpr float kTargetFaceRadii[12] = {0.043f, 0.07f,   0.1176f, 0.1715f, 0.235f,  0.2951f,
                                               0.3614f, 0.4171f, 0.4797f, 0.5403f, 0.6005f, 0.68f};

inline constexpr const char* kTargetFaceFragment = TALLOWFEN_GLSL_VERSION R"(
in vec3 vScale;
in vec3 vAdd;
in vec2 vUv;
uniform vec4 uColor;
#ifdef PIXEL_HAZE
in vec3 vToCamera;
uniform vec3 uHazeColor;
uniform float uHazeDensity;
#endif
uniform float uFaceRadius;  // the disc's radius: its uv spans the disc's square
out vec4 fragColor;

const float kRadius[12] = float[12](0.043, 0.07, 0.1176, 0.1715, 0.235, 0.2951,
                                    0.3614, 0.4171, 0.4797, 0.5403, 0.6005, 0.68);
const vec3 kGoldX = vec3(1.0, 0.886, 0.329);
const vec3 kGold = vec3(1.0, 0.839, 0.157);
const vec3 kRed = vec3(0.886, 0.188, 0.165);
const vec3 kBlue = vec3(0.157, 0.471, 0.824);
const vec3 kBlack = vec3(0.133, 0.133, 0.149);
const vec3 kWhite = vec3(0.965, 0.957, 0.925);
const vec3 kRim = vec3(0.541, 0.416, 0.227);

// Band 11 is the rim. Picks rather than branches: i differs from pixel to pixel.
vec3 BandColour(int i) {
  return i == 0 ? kGoldX : i <= 2 ? kGold : i <= 4 ? kRed : i <= 6 ? kBlue : i <= 8 ? kBlack : i <= 10 ? kWhite : kRim;
}

void main() {
  float d = length(vUv - 0.5) * 2.0 * uFaceRadius;
  // Half a pixel on either side of an edge: a pixel straddling it takes its share of each side.
  float w = max(fwidth(d) * 0.5, 1e-6);
  // The pixel lies in band k, between edges k - 1 and k. From the rim inwards each band covers
  // what lies outside it as far as its edge reaches; the edges beyond those two are out of a
  // pixel's reach unless it is wider than a ring (a face a few dozen pixels across), so those
  // two make the colour. Software GL pays for every instruction on every pixel, and runs both
  // sides of a branch, so this is one pass of picks.
  int k = 0;
  float inner = -1.0;  // no edge inside the bull's-eye
  for (int i = 0; i < 11; ++i) {
    bool past = d > kRadius[i];
    k += int(past);
    inner = past ? kRadius[i] : inner;
  }
  float outer = 2.0;  // none outside the rim
  for (int i = 10; i >= 0; --i) outer = d > kRadius[i] ? outer : kRadius[i];
  // Bands go in pairs of one colour (the bull's-eye and the rim alone), so of the bands either
  // side of band k one has k's colour and the other, inside an odd band and outside an even one,
  // the next colour.
  bool odd = (k & 1) == 1;
  vec3 mid = BandColour(k);
  vec3 other = BandColour(odd ? k - 1 : k + 1);
  float inv = 0.5 / w;
  float tOut = clamp((d - outer) * inv + 0.5, 0.0, 1.0);
  float tIn = clamp((d - inner) * inv + 0.5, 0.0, 1.0);
  vec3 c = mix(odd ? mid : other, mid, 1.0 - tOut * tOut * (3.0 - 2.0 * tOut));
  c = mix(c, odd ? other : mid, 1.0 - tIn * tIn * (3.0 - 2.0 * tIn));
  // Thin dividing lines between rings of one colour, faded out once a pixel is wider than them,
  // so a far face shows clean bands rather than grey. While they show at all a pixel is far
  // narrower than the narrowest ring, so only the nearest line can reach it.
  float line = 0.0015;
  float lineAlpha = 0.55 * (1.0 - smoothstep(line, 3.0 * line, w));
  bool innerNearer = d - inner < outer - d;
  float on = 1.0 - smoothstep(line - w, line + w, innerNearer ? d - inner : outer - d);
  vec3 ink = ((innerNearer ? k - 1 : k) == 7) ? vec3(0.85) : vec3(0.08);  // pale between the two black rings
  c = mix(c, ink, on * lineAlpha);
  vec3 rgb = c * vScale + vAdd;
#ifdef PIXEL_HAZE
  rgb = mix(rgb, uHazeColor, min(1.0 - exp(-uHazeDensity * length(vToCamera)), 0.85));
#endif
  fragColor = vec4(rgb, uColor.a);
}
)";

}  // namespace engine::sdl::shaders
