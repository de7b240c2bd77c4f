#include "engine/sdl/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl::primitives {
namespace {

constexpr float kTau = 6.28318530718f;

// Adds a triangle with the normal (b - a) × (c - a); every shape lists its corners so that this
// points out of the shape (or, for flat ones, towards the side they face).
void Tri(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua = {}, glm::vec2 ub = {}, glm::vec2 uc = {}) {
  // The length of this cross product is twice the triangle's area, so the test below drops
  // triangles without area before the division by that length.
  glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  if (len <= 1e-12f) return;  // degenerate: nothing to see
  n /= len;
  m.vertices.push_back({a, n, ua});
  m.vertices.push_back({b, n, ub});
  m.vertices.push_back({c, n, uc});
}

// A quad a-b-c-d, corners in the same turning order as a triangle's.
void Quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua = {0, 0},
          glm::vec2 ub = {0, 1}, glm::vec2 uc = {1, 1}, glm::vec2 ud = {1, 0}) {
  // Split along the diagonal a-c. Both halves keep the quad's turning order, so their normals
  // agree when the four corners lie in one plane.
  Tri(m, a, b, c, ua, ub, uc);
  Tri(m, a, c, d, ua, uc, ud);
}

// Angle 0 is at +x and a quarter turn is at +z. The corner orders in Cylinder and Cone depend on
// this direction.
glm::vec3 Circle(float r, float angle, float y) { return {r * std::cos(angle), y, r * std::sin(angle)}; }

}  // namespace

MeshData Box(glm::vec3 size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  // With the corners 0, 3, 2 the first edge runs along +y and the second towards +x and +y, so the
  // cross product points to -z. Swapping two corners would turn the face inwards.
  Quad(m, p[0], p[3], p[2], p[1]);  // -z
  Quad(m, p[5], p[6], p[7], p[4]);  // +z
  Quad(m, p[4], p[7], p[3], p[0]);  // -x
  Quad(m, p[1], p[2], p[6], p[5]);  // +x
  Quad(m, p[3], p[7], p[6], p[2]);  // +y
  Quad(m, p[4], p[0], p[1], p[5]);  // -y
  return m;
}

MeshData Sphere(float radius, int segments, int rings) {
  MeshData m;
  // Fewer than three segments or two rings would enclose no volume.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  auto at = [&](int ring, int seg) {
    const float theta = static_cast<float>(ring) / static_cast<float>(rings) * (kTau / 2);  // from the top
    const float phi = static_cast<float>(seg) / static_cast<float>(segments) * kTau;
    return glm::vec3(radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                     radius * std::sin(theta) * std::sin(phi));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a and b lie on the upper ring, d and c below them. On the first ring a and b meet at the
      // top pole, on the last c and d meet at the bottom one, so one triangle is enough there. The
      // default 24 × 16 gives 24 × 2 + 24 × 14 × 2 = 720 triangles.
      const glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      if (r == 0)
        Tri(m, a, c, d);
      else if (r == rings - 1)
        Tri(m, a, b, d);
      else
        Quad(m, a, b, c, d);
    }
  return m;
}

// Each segment adds a side quad and one triangle for each cap, four triangles in all, so 32
// segments make 128. The caps list their rim points in opposite orders so that the top faces up
// and the bottom down.
MeshData Cylinder(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(segments, 3);
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  for (int s = 0; s < segments; ++s) {
    const float a0 = static_cast<float>(s) / static_cast<float>(segments) * kTau;
    const float a1 = static_cast<float>(s + 1) / static_cast<float>(segments) * kTau;
    const glm::vec3 b0 = Circle(radius, a0, y0), b1 = Circle(radius, a1, y0);
    const glm::vec3 t0 = Circle(radius, a0, y1), t1 = Circle(radius, a1, y1);
    Quad(m, b0, t0, t1, b1);
    Tri(m, {0, y1, 0}, t1, t0);
    Tri(m, {0, y0, 0}, b0, b1);
  }
  return m;
}

// A segment is one side triangle up to the tip and one base triangle. The tip is not shared: each
// side face stores it again with its own normal.
MeshData Cone(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(segments, 3);
  const float y0 = -height * 0.5f;
  const glm::vec3 tip{0, height * 0.5f, 0};
  for (int s = 0; s < segments; ++s) {
    const float a0 = static_cast<float>(s) / static_cast<float>(segments) * kTau;
    const float a1 = static_cast<float>(s + 1) / static_cast<float>(segments) * kTau;
    const glm::vec3 b0 = Circle(radius, a0, y0), b1 = Circle(radius, a1, y0);
    Tri(m, b0, tip, b1);
    Tri(m, {0, y0, 0}, b0, b1);
  }
  return m;
}

MeshData Ring(float innerRadius, float outerRadius, int segments) {
  MeshData m;
  segments = std::max(segments, 3);
  innerRadius = std::max(innerRadius, 0.0f);
  auto at = [](float r, float a) { return glm::vec3(r * std::cos(a), r * std::sin(a), 0.0f); };
  // Maps the square around the outer circle onto 0 … 1: with outer radius 2, x = -2 gives 0, the
  // centre 0.5 and x = 2 gives 1. The inner radius has no influence, so a ring shows the same part
  // of a texture as a disc of that size would. The lower bound avoids dividing by zero.
  auto uv = [&](glm::vec3 p) { return glm::vec2(p.x, p.y) / (2.0f * std::max(outerRadius, 1e-6f)) + 0.5f; };
  for (int s = 0; s < segments; ++s) {
    const float a0 = static_cast<float>(s) / static_cast<float>(segments) * kTau;
    const float a1 = static_cast<float>(s + 1) / static_cast<float>(segments) * kTau;
    const glm::vec3 o0 = at(outerRadius, a0), o1 = at(outerRadius, a1);
    // Without a hole both inner corners would fall on the centre, so a single triangle fills the
    // segment. Negative inner radii were raised to 0 and end up here too.
    if (innerRadius <= 0.0f) {
      const glm::vec3 c{0, 0, 0};
      Tri(m, c, o1, o0, uv(c), uv(o1), uv(o0));
    } else {
      const glm::vec3 i0 = at(innerRadius, a0), i1 = at(innerRadius, a1);
      Quad(m, i0, i1, o1, o0, uv(i0), uv(i1), uv(o1), uv(o0));
    }
  }
  return m;
}

// The same outline as a fan from the centre, but cut as software GL draws it cheaply: every
// second corner is cut off as a small triangle along the rim, then every second corner of what
// is left, and so on to one large triangle in the middle. A fan's long thin spokes all meet in
// the middle, and every block of pixels a triangle's edge crosses is shaded once for each
// triangle in it; these edges add up to a third of the spokes' length and none comes near the
// centre, where a close look at a target face lands.
MeshData Disc(float radius, int segments) {
  MeshData m;
  segments = std::max(segments, 3);
  auto at = [&](int s) {
    const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
    return glm::vec3(radius * std::cos(a), radius * std::sin(a), 0.0f);
  };
  auto uv = [&](glm::vec3 p) { return glm::vec2(p.x, p.y) / (2.0f * std::max(radius, 1e-6f)) + 0.5f; };
  std::vector<int> left(static_cast<std::size_t>(segments));
  for (int s = 0; s < segments; ++s) left[static_cast<std::size_t>(s)] = s;
  while (left.size() >= 3) {
    const std::size_t n = left.size();
    std::vector<int> next;
    for (std::size_t j = 0; j + 2 <= n; j += 2) {
      // Corners listed against their angles' turn, so that the normal faces -z.
      const glm::vec3 a = at(left[j]), b = at(left[j + 1]), c = at(left[(j + 2) % n]);
      Tri(m, c, b, a, uv(c), uv(b), uv(a));
      next.push_back(left[j]);
    }
    if (n % 2 == 1) next.push_back(left[n - 1]);
    left = std::move(next);
  }
  return m;
}

MeshData Plane(float width, float depth) {
  MeshData m;
  const float x = width * 0.5f, z = depth * 0.5f;
  // This corner order gives a normal along +y; u grows with x and v with z.
  Quad(m, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 0}, {0, 1}, {1, 1}, {1, 0});
  return m;
}

MeshData TorusArc(float radius, float tubeRadius, float arcDegrees, int segments, int sides) {
  MeshData m;
  segments = std::max(segments, 1);
  sides = std::max(sides, 3);
  // Arcs beyond a full turn are cut to 360 degrees and negative ones to 0, where all triangles
  // collapse and Tri drops them.
  const float arc = std::clamp(arcDegrees, 0.0f, 360.0f) / 360.0f * kTau;
  auto at = [&](int seg, int side) {
    const float u = static_cast<float>(seg) / static_cast<float>(segments) * arc;
    const float v = static_cast<float>(side) / static_cast<float>(sides) * kTau;
    // Side 0 is the outermost line of the tube: with radius 2 and tube radius 0.5, r runs from 2.5
    // there to 1.5 half way round. No caps are added, so a partial arc has open ends.
    const float r = radius + tubeRadius * std::cos(v);
    return glm::vec3(r * std::cos(u), r * std::sin(u), tubeRadius * std::sin(v));
  };
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < sides; ++k) Quad(m, at(s, k), at(s + 1, k), at(s + 1, k + 1), at(s, k + 1));
  return m;
}

}  // namespace engine::sdl::primitives
