/*
 * Enable and disable hooks maintain the current set of colliders, and All returns a snapshot of
 * it.
 */
#include "engine/Collider.h"

#include "engine/EnabledSet.h"

namespace engine {

std::vector<Collider*> Collider::All() { return EnabledSet<Collider>::Current().Snapshot(); }
void Collider::OnEnable() { EnabledSet<Collider>::Current().Add(this); }
void Collider::OnDisable() { EnabledSet<Collider>::Current().Remove(this); }

}  // namespace engine
