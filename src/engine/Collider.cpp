/*
 * Caches a collider's world-space shape and keeps the collider in the current EnabledSet while it
 * is enabled. World recomputes only when the node, its change count, center or Extent differ from
 * the stored ones.
 */
#include "engine/Collider.h"

#include <cstring>

#include "engine/EnabledSet.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Compares bits, not values: an unchanged NaN matches itself and forces no recompute, while 0 and
// -0 differ.
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

const WorldShape& Collider::World() const {
  const Node* node = GetNode();
  const glm::vec3 extent = Extent();
  if (shapeVersion_ != 0 && node == shapeNode_ && node->WorldChanges() == shapeNodeChanges_ &&
      SameBits(center, shapeCenter_) && SameBits(extent, shapeExtent_))
    return shape_;
  const WorldShape now = WorldShape::Of(*this);
  // Read after Of: working out the shape is what makes the node keep its world values.
  shapeNodeChanges_ = node->WorldChanges();
  shapeNode_ = node;
  shapeCenter_ = center;
  shapeExtent_ = extent;
  // Version 0 means no shape yet. Later, a recompute that gives the same shape leaves the version
  // alone.
  if (shapeVersion_ == 0 || !now.SameAs(shape_)) {
    shape_ = now;
    ++shapeVersion_;
  }
  return shape_;
}

std::vector<Collider*> Collider::All() { return EnabledSet<Collider>::Current().Snapshot(); }
void Collider::AllInto(std::vector<Collider*>& out) { EnabledSet<Collider>::Current().SnapshotInto(out); }
void Collider::OnEnable() { EnabledSet<Collider>::Current().Add(this); }
void Collider::OnDisable() { EnabledSet<Collider>::Current().Remove(this); }

}  // namespace engine
