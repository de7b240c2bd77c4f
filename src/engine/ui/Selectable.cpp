/*
 * Tracks the pressed and hovered state and picks the tint from it.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
}

// Order matters: disabled beats pressed, and pressed beats hovered, so a held widget under the
// mouse shows pressedColor.
Color Selectable::CurrentTint() const {
  if (!interactable_) return disabledColor;
  if (pressed_) return pressedColor;
  return hovered_ ? hoveredColor : normalColor;
}

Graphic* Selectable::TargetGraphic() const { return GetComponent<Graphic>(); }

void Selectable::PointerDown() {
  pressed_ = true;
  onPointerDown.Invoke();
}

void Selectable::PointerUp() { pressed_ = false; }

}  // namespace engine
