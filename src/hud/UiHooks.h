#pragma once
// Small helpers the HUD and duel panels share for the widgets their templates name: a click
// wired to a component that may be gone by the time it fires, a text written only when the
// template has it, an object shown or hidden only when it exists.

#include <functional>
#include <string>
#include <utility>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tallowfen::ui {

// The component T on a node, null when either is missing.
template <typename T>
T* Widget(engine::Node* node) {
  return node ? node->GetComponent<T>() : nullptr;
}
template <typename T>
T* Widget(const engine::Handle<engine::Node>& node) {
  return Widget<T>(node.Get());
}

// Calls (owner->*method)() when the button on `node` is clicked and the owner still exists.
template <typename C>
void OnClick(engine::Node* node, C* owner, void (C::*method)()) {
  engine::Button* button = Widget<engine::Button>(node);
  if (!button) return;
  engine::Handle<C> self(owner);
  button->onClick.AddListener([self, method] {
    if (C* c = self.Get()) (c->*method)();
  });
}

inline void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->text = value;
}
inline std::string GetText(const engine::Handle<engine::Text>& text) {
  const engine::Text* t = text.Get();
  return t ? t->text : std::string();
}

inline void Show(const engine::Handle<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}
inline bool Shown(const engine::Handle<engine::Node>& node) {
  const engine::Node* n = node.Get();
  return n && n->ActiveSelf();
}

inline void SetInteractable(engine::Button* button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace tallowfen::ui
