#include "engine/sdl/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace engine::sdl {
namespace {

struct ShapeCase {
  std::string name;
  std::function<MeshData()> make;
  glm::vec3 min, max;  // expected bounds
  // Where "outside" is for a triangle's centroid: the normal must point away from this.
  std::function<glm::vec3(glm::vec3 centroid)> inside;
};

glm::vec3 Origin(glm::vec3) { return glm::vec3(0.0f); }

void CheckShape(const ShapeCase& c) {
  SCOPED_TRACE(c.name);
  const MeshData m = c.make();
  ASSERT_GT(m.TriangleCount(), 0);
  ASSERT_EQ(m.vertices.size() % 3, 0u);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
    const auto& a = m.vertices[i];
    const auto& b = m.vertices[i + 1];
    const auto& d = m.vertices[i + 2];
    // Flat shading: one normal for the whole triangle, of unit length, perpendicular to it.
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.normal, d.normal);
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(a.normal, b.position - a.position), 0.0f, 1e-4f);
    const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
    EXPECT_GT(glm::dot(a.normal, centroid - c.inside(centroid)), -1e-5f) << c.name << " triangle " << i / 3;
    for (const auto* v : {&a, &b, &d}) {
      lo = glm::min(lo, v->position);
      hi = glm::max(hi, v->position);
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], c.min[k], 1e-3f) << c.name << " axis " << k;
    EXPECT_NEAR(hi[k], c.max[k], 1e-3f) << c.name << " axis " << k;
  }
}

TEST(PrimitiveMesh, EveryKindHasItsBoundsAndOutwardUnitNormals) {
  const ShapeCase cases[] = {
        ShapeCase{"box", [] { return primitives::Box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}, Origin},
        ShapeCase{"sphere", [] { return primitives::Sphere(0.5f, 16, 8); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Origin},
        ShapeCase{"cylinder", [] { return primitives::Cylinder(1, 2, 16); }, {-1, -1, -1}, {1, 1, 1}, Origin},
        ShapeCase{"cone", [] { return primitives::Cone(1, 2, 16); }, {-1, -1, -1}, {1, 1, 1}, Origin},
        // Flat shapes face the shooter (-z) or the sky (+y): "inside" lies behind them.
        ShapeCase{"disc", [] { return primitives::Disc(0.6f, 32); }, {-0.6f, -0.6f, 0}, {0.6f, 0.6f, 0},
                  [](glm::vec3 p) { return p + glm::vec3(0, 0, 1); }},
        ShapeCase{"ring", [] { return primitives::Ring(0.3f, 0.5f, 32); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},
                  [](glm::vec3 p) { return p + glm::vec3(0, 0, 1); }},
        ShapeCase{"plane", [] { return primitives::Plane(10, 4); }, {-5, 0, -2}, {5, 0, 2},
                  [](glm::vec3 p) { return p - glm::vec3(0, 1, 0); }},
        ShapeCase{"torus", [] { return primitives::TorusArc(1.0f, 0.25f, 360.0f, 32, 8); }, {-1.25f, -1.25f, -0.25f},
                  {1.25f, 1.25f, 0.25f},
                  // The tube's own centre line is inside.
                  [](glm::vec3 p) {
                    glm::vec2 d(p.x, p.y);
                    return glm::vec3(glm::normalize(d), 0.0f);
                  }},
  };
  for (const ShapeCase& c : cases) CheckShape(c);
}

TEST(PrimitiveMesh, RingLeavesItsHoleOpenAndDiscCoversItsCentre) {
  // A ring is an annulus: nothing of it lies within the inner radius.
  for (const auto& v : primitives::Ring(0.3f, 0.5f, 48).vertices)
    EXPECT_GE(glm::length(glm::vec2(v.position)), 0.3f - 1e-4f);
  // A disc fills its outline once, whatever the count of its sides: its triangles, all facing
  // -z, add up to the polygon's area, have their corners on the rim, and one holds the centre.
  for (int sides : {3, 4, 5, 7, 12, 31, 64, 96}) {
    SCOPED_TRACE(sides);
    const MeshData m = primitives::Disc(0.5f, sides);
    EXPECT_EQ(m.TriangleCount(), sides - 2);
    float area = 0.0f;
    bool centre = false;
    for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
      const glm::vec2 a(m.vertices[i].position), b(m.vertices[i + 1].position), c(m.vertices[i + 2].position);
      auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
      const float twice = -cross(b - a, c - a);  // facing -z: clockwise seen from the front
      EXPECT_GT(twice, 0.0f) << "triangle " << i / 3;
      area += twice / 2.0f;
      centre = centre || (cross(b - a, -a) <= 0.0f && cross(c - b, -b) <= 0.0f && cross(a - c, -c) <= 0.0f);
      for (glm::vec2 p : {a, b, c}) EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
    }
    const float polygon = 0.5f * static_cast<float>(sides) * 0.25f * std::sin(6.2831853f / static_cast<float>(sides));
    EXPECT_NEAR(area, polygon, 1e-4f);
    EXPECT_TRUE(centre);
  }
}

TEST(PrimitiveMesh, TorusArcStopsAtItsAngle) {
  // A quarter arc from +x towards +y stays in the first quadrant (give or take the tube).
  for (const auto& v : primitives::TorusArc(1.0f, 0.1f, 90.0f, 12, 6).vertices) {
    EXPECT_GE(v.position.x, -0.1f - 1e-4f);
    EXPECT_GE(v.position.y, -0.1f - 1e-4f);
  }
}

TEST(PrimitiveMesh, DegenerateSizesGiveNoBrokenTriangles) {
  // A zero-sized shape yields no triangles rather than NaN normals.
  for (const MeshData& m : {primitives::Box({0, 0, 0}), primitives::Disc(0.0f), primitives::Sphere(0.0f)})
    for (const auto& v : m.vertices) EXPECT_FALSE(glm::any(glm::isnan(v.normal)));
  EXPECT_EQ(primitives::Disc(0.0f).TriangleCount(), 0);
}

}  // namespace
}  // namespace engine::sdl
