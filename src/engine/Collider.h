#pragma once
// Collision shapes on nodes, in the node's local space; the node's layer and tag travel with
// them. A trigger reports contacts but does not block rays cast for hits.

#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

enum class ColliderShape { Box, Sphere, Plane };

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // local offset of the shape

  virtual ColliderShape Shape() const = 0;

  // Enabled colliders on active nodes, in the order they were enabled.
  static std::vector<Collider*> All();
  // The same into a list the caller keeps (it is cleared first), so a per-frame query allocates
  // nothing.
  static void AllInto(std::vector<Collider*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full extents
  ColliderShape Shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
};

// The local xz plane through center, facing +y, `size.x` × `size.y` across (0: unbounded).
class PlaneCollider : public Collider {
 public:
  glm::vec2 size{10.0f, 10.0f};
  ColliderShape Shape() const override { return ColliderShape::Plane; }
};

}  // namespace engine
