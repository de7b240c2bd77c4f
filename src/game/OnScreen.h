#pragma once
// What the built-in player can see on screen: a node counts only while it is shown and not on
// its way out (a destroyed panel's buttons are still in the tree until the frame ends).

#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "scene/SceneGame.h"

namespace tallowfen::on_screen {

inline bool Up(const engine::Node* n) { return n && n->ActiveInHierarchy() && !n->IsDestroyRequested(); }

inline engine::Node* Shown(const engine::Handle<engine::Node>& node) {
  engine::Node* n = node.Get();
  return Up(n) ? n : nullptr;
}

inline engine::Node* ShownChild(engine::Node& root, const char* name) {
  engine::Node* n = root.FindDeep(name);
  return Up(n) ? n : nullptr;
}

// A panel of that name under the UI root, while it is up.
inline engine::Node* PanelNamed(const SceneGame& scene, std::string_view name) {
  engine::Node* ui = scene.UIRoot.Get();
  if (!ui) return nullptr;
  for (engine::Node* child : ui->Children())
    if (child->Name() == name && Up(child)) return child;
  return nullptr;
}

}  // namespace tallowfen::on_screen
