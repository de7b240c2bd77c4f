#pragma once
// Collision shapes on nodes, in the node's local space; the node's layer and tag travel with
// them. A trigger reports contacts but does not block rays cast for hits.

#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/PhysicsGeometry.h"

namespace engine {

enum class ColliderShape { Box, Sphere, Plane };

class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // local offset of the shape

  virtual ColliderShape Shape() const = 0;

  // The shape in world space now. Kept while the node's world transform and the shape's own
  // values stay as they were, so a collider at rest costs a comparison a frame.
  const WorldShape& World() const;
  // Changes whenever World() gives a different shape.
  std::uint64_t WorldVersion() const {
    World();
    return shapeVersion_;
  }

  // Enabled colliders on active nodes, in the order they were enabled.
  static std::vector<Collider*> All();
  // The same into a list the caller keeps (it is cleared first), so a per-frame query allocates
  // nothing.
  static void AllInto(std::vector<Collider*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The shape's own size, as the subclass keeps it (size, radius).
  virtual glm::vec3 Extent() const = 0;

 private:
  mutable WorldShape shape_;
  mutable const Node* shapeNode_ = nullptr;
  mutable std::uint64_t shapeNodeChanges_ = 0;
  mutable glm::vec3 shapeCenter_{0.0f};
  mutable glm::vec3 shapeExtent_{0.0f};
  mutable std::uint64_t shapeVersion_ = 0;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full extents
  ColliderShape Shape() const override { return ColliderShape::Box; }

 protected:
  glm::vec3 Extent() const override { return size; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override { return ColliderShape::Sphere; }

 protected:
  glm::vec3 Extent() const override { return {radius, 0.0f, 0.0f}; }
};

// The local xz plane through center, facing +y, `size.x` × `size.y` across (0: unbounded).
class PlaneCollider : public Collider {
 public:
  glm::vec2 size{10.0f, 10.0f};
  ColliderShape Shape() const override { return ColliderShape::Plane; }

 protected:
  glm::vec3 Extent() const override { return {size, 0.0f}; }
};

}  // namespace engine
