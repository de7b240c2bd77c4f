/*
 * Routes the back key to the last entry of a vector used as a stack. Push stores a weak reference
 * beside the raw pointer where it can, which lets OnKeyBack and Panels pass over panels destroyed
 * without a Remove. Dead entries lower down stay until they reach the top.
 */
#include "screens/LayerOderManager.h"

#include <algorithm>

#include "core/MsgDefine.h"
#include "engine/Runtime.h"
#include "platform/SDKManager.h"

namespace tallowfen {

LayerOderManager& LayerOderManager::GetInstance() { return engine::Runtime::Current().Global<LayerOderManager>(); }

LayerOderManager::LayerOderManager() {
  subscriptions_.Add(MsgDefine::Msg_KeyBack, this, &LayerOderManager::OnKeyBack);
}

bool LayerOderManager::Entry::Alive() const {
  // Nothing tells whether an untracked panel still exists, so it counts as alive until Remove is
  // called.
  if (!tracked) return true;
  auto strong = object.lock();
  return strong && !strong->IsDestroyed();
}

void LayerOderManager::Push(LayerOderInterface* panel) {
  if (!panel) return;
  Entry entry{panel, {}, false};
  if (auto* object = dynamic_cast<engine::Object*>(panel)) {
    entry.object = object->weak_from_this();
    // The weak reference is already expired when no shared_ptr owns the object, for example during
    // its constructor.
    entry.tracked = !entry.object.expired();
  }
  panels.push_back(std::move(entry));
}

void LayerOderManager::Remove(LayerOderInterface* panel) {
  auto it = std::find_if(panels.begin(), panels.end(), [panel](const Entry& e) { return e.panel == panel; });
  if (it != panels.end()) panels.erase(it);
}

void LayerOderManager::DropDeadOnTop() {
  while (!panels.empty() && !panels.back().Alive()) panels.pop_back();
}

void LayerOderManager::OnKeyBack(const std::any& /*data*/) {
  DropDeadOnTop();
  if (panels.empty()) {
    SDKManager::Exit();
    return;
  }
  // Not removed here: the panel takes itself off the stack when it closes.
  panels.back().panel->OnBack();
}

std::vector<LayerOderInterface*> LayerOderManager::Panels() const {
  std::vector<LayerOderInterface*> out;
  for (const Entry& e : panels)
    if (e.Alive()) out.push_back(e.panel);
  return out;
}

}  // namespace tallowfen
