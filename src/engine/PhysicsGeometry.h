#pragma once
// The pure geometry behind ray casts and trigger sweeps: colliders turned into world-space
// shapes, and the tests between them. No scene access here, so every case is easy to reason
// about on its own.

#include <optional>

#include <glm/glm.hpp>

namespace engine {

class Collider;

// An oriented box; axes are unit length, half extents already carry the node's scale. A bounded
// plane is a box of zero height (axis 1 is its normal); an unbounded one has infinite half
// extents along axes 0 and 2.
struct WorldBox {
  glm::vec3 center{0.0f};
  glm::vec3 axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 half{0.5f};
};

struct WorldSphere {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
};

// One collider in world space at its node's current transform.
struct WorldShape {
  enum class Kind { Box, Sphere, Plane } kind = Kind::Box;
  WorldBox box;  // Box and Plane
  WorldSphere sphere;

  static WorldShape Of(const Collider& collider);
  // The same bits: every test below gives the same answer for either.
  bool SameAs(const WorldShape& other) const;
  glm::vec3 Center() const { return kind == Kind::Sphere ? sphere.center : box.center; }
};

struct ShapeHit {
  float distance = 0.0f;
  glm::vec3 normal{0.0f};
};

// direction is unit length. A ray that starts inside a box or sphere does not hit it; a plane is
// hit from either side, its normal turned towards the ray's origin.
std::optional<ShapeHit> RayShape(const glm::vec3& origin, const glm::vec3& direction, const WorldShape& shape);

// Whether `moving`, carried by pure translation from (its place − displacement) to its place,
// touches `fixed` anywhere along the way. Exact for box and sphere pairs, whatever the speed.
bool SweepTouches(const WorldShape& moving, const glm::vec3& displacement, const WorldShape& fixed);

// A cheap bound that answers "no" to SweepTouches for shapes plainly apart (and "don't know"
// otherwise); SweepTouches starts with it.
bool SweepClearlyMisses(const WorldShape& moving, const glm::vec3& displacement, const WorldShape& fixed);

// Smallest distance between the segment a→b and the box (0 when they meet).
float SegmentBoxDistance(const glm::vec3& a, const glm::vec3& b, const WorldBox& box);

}  // namespace engine
