// Leaving out what a camera cannot see must never leave out what it can: every shape's bound holds
// all of its triangles however the node is turned, stretched or sheared, and a mesh is dropped
// only once it lies wholly beyond an edge of the view.
#include "engine/sdl/ViewCulling.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/sdl/GlMesh.h"

namespace engine::sdl {
namespace {

Primitive Shape(PrimitiveKind kind) {
  Primitive p;
  p.kind = kind;
  p.size = {0.7f, 2.5f, 1.3f};
  p.radius = 0.9f;
  p.innerRadius = 0.4f;
  p.height = 3.1f;
  p.tube = 0.2f;
  p.arcDegrees = 200.0f;
  p.segments = 9;
  return p;
}

TEST(ViewCulling, EveryShapeLiesWithinItsBoundUnderAnyTransform) {
  const glm::mat4 transforms[] = {
      glm::mat4(1.0f),
      glm::scale(glm::rotate(glm::mat4(1.0f), 0.8f, glm::normalize(glm::vec3(1, 2, 3))), {3.0f, 0.2f, 1.5f}),
      // A stretched parent over a turned child shears the shape.
      glm::scale(glm::mat4(1.0f), {4.0f, 1.0f, 0.5f}) * glm::rotate(glm::mat4(1.0f), 0.6f, glm::vec3(0, 0, 1)),
  };
  for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder, PrimitiveKind::Cone,
                             PrimitiveKind::Disc, PrimitiveKind::Ring, PrimitiveKind::Plane, PrimitiveKind::TorusArc}) {
    const Primitive p = Shape(kind);
    const float radius = PrimitiveBoundingRadius(p);
    for (const glm::mat4& m : transforms) {
      const float stretch = MaxStretch(m);
      for (const MeshVertex& v : BuildPrimitive(p).vertices) {
        ASSERT_LE(glm::length(glm::vec3(m * glm::vec4(v.position, 0.0f))), radius * stretch * 1.0001f + 1e-5f)
            << PrimitiveKindName(kind);
      }
    }
  }
  // Turning and scaling without shear: the bound is the largest scale, not more.
  EXPECT_NEAR(MaxStretch(glm::scale(glm::rotate(glm::mat4(1.0f), 1.1f, glm::vec3(0, 1, 0)), {2.0f, 5.0f, 0.5f})), 5.0f,
              1e-4f);
}

TEST(ViewCulling, OnlyWhatLiesWhollyOutsideTheViewIsDropped) {
  // Looking along +z from the origin, 60 degrees high, square, from 0.3 to 100 units.
  const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
  const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  const ViewVolume volume(proj * view);
  const float edge = std::tan(glm::radians(30.0f)) * 10.0f;  // the view's half width 10 units ahead
  // The distance from a centre at x = edge + d, 10 ahead, to the side plane of the view.
  const float toPlane = std::cos(glm::radians(30.0f));
  struct Case {
    glm::vec3 centre;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {{0, 0, 10}, 0.1f, true},                                  // straight ahead
      {{edge + 1.0f, 0, 10}, 1.0f * toPlane + 0.01f, true},      // beside the view, reaching in
      {{edge + 1.0f, 0, 10}, 1.0f * toPlane - 0.01f, false},     // beside it, just short
      {{0, -edge - 1.0f, 10}, 1.0f * toPlane + 0.01f, true},     // below, reaching in
      {{0, 0, -2}, 1.0f, false},                                 // behind the eye
      {{0, 0, -0.5f}, 1.0f, true},                               // round the eye
      {{0, 0, 150}, 10.0f, false},                               // beyond the far plane
      {{0, 0, 105}, 10.0f, true},                                // across it
  };
  for (const Case& c : cases)
    EXPECT_EQ(volume.MaySee(c.centre, c.radius), c.seen)
        << "centre (" << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << ") radius " << c.radius;
}

}  // namespace
}  // namespace engine::sdl
