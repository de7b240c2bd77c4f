/*
 * Finds UI nodes by name and plays pointer input on them through the HeadlessBackend. Find walks
 * the scene from its roots, ScreenCenter turns the node into a point, and Click checks with a
 * raycast that the point belongs to the widget before it hands over to ClickAt. ClickAt and Drag
 * step the backend themselves, so calling them advances the game.
 */
#include "engine/headless/UiDriver.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycast.h"

namespace engine::headless {
namespace {

// "A/B/C" matches a node called C whose parent is B whose parent is A.
bool Matches(const Node* node, std::string_view path) {
  // Compares from the last name upwards: "Panel/Button" first needs the node to be "Button", then
  // its parent to be "Panel". Ancestors above the first name are not looked at, so a path need not
  // start at a root.
  while (true) {
    const auto slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!node || node->Name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    node = node->Parent();
  }
}

void Collect(Node* node, std::string_view path, std::vector<Node*>& out) {
  // Returning here skips the whole subtree, so testing ActiveSelf on the way down from the root is
  // enough to leave out nodes under an inactive parent.
  if (node->IsDestroyed() || !node->ActiveSelf()) return;
  // Only nodes with a RectTransform on a canvas are collected, which is why callers of Find use
  // that component without a null check.
  if (Matches(node, path) && node->GetComponent<RectTransform>() && node->GetComponent<RectTransform>()->GetCanvas())
    out.push_back(node);
  for (Node* child : node->Children()) Collect(child, path, out);
}

Selectable* WidgetAbove(Node* node) {
  for (Node* n = node; n; n = n->Parent())
    if (auto* s = n->GetComponent<Selectable>()) return s;
  return nullptr;
}

}  // namespace

Node* UiDriver::Find(std::string_view name) const {
  std::vector<Node*> found;
  for (Node* root : backend_.GetRuntime().GetScene().Roots()) Collect(root, name, found);
  if (found.empty()) return nullptr;
  // Among several matches the first with a Selectable on the node itself wins, in depth-first
  // order; without one, the first match does.
  auto widget = std::find_if(found.begin(), found.end(), [](Node* n) { return n->GetComponent<Selectable>() != nullptr; });
  return widget != found.end() ? *widget : found.front();
}

std::optional<glm::vec2> UiDriver::ScreenCenter(std::string_view name) const {
  Node* node = Find(name);
  if (!node) return std::nullopt;
  return node->GetComponent<RectTransform>()->ScreenCenter();
}

bool UiDriver::Click(std::string_view name, int pointer) {
  Node* node = Find(name);
  if (!node) {
    Log::Warn("UiDriver: no active UI element \"{}\" to click", name);
    return false;
  }
  const glm::vec2 p = node->GetComponent<RectTransform>()->ScreenCenter();
  Graphic* top = UiRaycast(p);
  const Selectable* mine = WidgetAbove(node);
  const Selectable* hit = top ? WidgetAbove(top->GetNode()) : nullptr;
  // Inside a widget, the topmost graphic must lead up to the same Selectable, so a label drawn
  // over its own button does not block it, but a different button nested there does. Outside any
  // widget, the graphic must be the node itself or lie below it.
  const bool reaches = top && (mine ? hit == mine : top->GetNode() == node || top->GetNode()->IsChildOf(node));
  if (!reaches) {
    Log::Warn("UiDriver: \"{}\" cannot be clicked at ({}, {}): {}", name, p.x, p.y,
              top ? "\"" + top->GetNode()->Name() + "\" lies on top of it" : std::string("nothing there takes clicks"));
    return false;
  }
  ClickAt(p, pointer);
  return true;
}

// Press and release fall in separate frames, so the game runs one frame with the pointer held
// down; a click costs two frames.
void UiDriver::ClickAt(glm::vec2 p, int pointer) {
  backend_.Press(p, pointer);
  backend_.Step();
  backend_.Release(p, pointer);
  backend_.Step();
}

void UiDriver::Drag(glm::vec2 from, glm::vec2 to, int frames, int pointer) {
  frames = std::max(1, frames);
  backend_.Press(from, pointer);
  backend_.Step();
  // Starting at 1 makes the last move land on the target: from x 0 to 100 in 4 frames gives 25,
  // 50, 75, 100. With the press and the release the drag takes 6 steps.
  for (int i = 1; i <= frames; ++i) {
    backend_.Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), pointer);
    backend_.Step();
  }
  backend_.Release(to, pointer);
  backend_.Step();
}

}  // namespace engine::headless
