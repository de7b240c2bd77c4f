#include "engine/Collider.h"

#include "engine/EnabledSet.h"

namespace engine {

std::vector<Collider*> Collider::All() { return EnabledSet<Collider>::Current().Snapshot(); }
void Collider::AllInto(std::vector<Collider*>& out) { EnabledSet<Collider>::Current().SnapshotInto(out); }
void Collider::OnEnable() { EnabledSet<Collider>::Current().Add(this); }
void Collider::OnDisable() { EnabledSet<Collider>::Current().Remove(this); }

}  // namespace engine
