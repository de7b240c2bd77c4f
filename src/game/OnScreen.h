#pragma once
// What the built-in player can see on screen: a node counts only while it is shown and not on
// its way out (a destroyed panel's buttons are still in the tree until the frame ends).

#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "scene/RoundWatch.h"

namespace tallowfen::on_screen {

inline bool Up(const engine::Node* n) { return n && n->ActiveInHierarchy() && !n->IsDestroyRequested(); }

inline engine::Node* ShownChild(engine::Node& root, const char* name) {
  engine::Node* n = root.FindDeep(name);
  return Up(n) ? n : nullptr;
}

// A panel of that name under the UI root, while it is up.
inline engine::Node* PanelNamed(const RoundWatch& watch, std::string_view name) {
  engine::Node* ui = watch.UiRoot();
  if (!ui) return nullptr;
  for (engine::Node* child : ui->Children())
    if (child->Name() == name && Up(child)) return child;
  return nullptr;
}

}  // namespace tallowfen::on_screen
