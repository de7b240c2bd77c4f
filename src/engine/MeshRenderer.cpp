/*
 * OnEnable and OnDisable add this renderer to the current EnabledSet and remove it, and All
 * returns that set's snapshot.
 */
#include "engine/MeshRenderer.h"

#include "engine/EnabledSet.h"

namespace engine {

std::vector<MeshRenderer*> MeshRenderer::All() { return EnabledSet<MeshRenderer>::Current().Snapshot(); }
void MeshRenderer::OnEnable() { EnabledSet<MeshRenderer>::Current().Add(this); }
void MeshRenderer::OnDisable() { EnabledSet<MeshRenderer>::Current().Remove(this); }

}  // namespace engine
