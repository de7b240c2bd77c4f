#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  ShowCheckmark();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::PointerClick() {
  if (IsInteractableNow()) SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() {
  if (!checkmark && GetNode()) {
    // The usual layout: a graphic called "Checkmark" somewhere below the toggle.
    if (Node* n = GetNode()->FindDeep("Checkmark")) checkmark = n->GetComponent<Graphic>();
  }
  if (Graphic* g = checkmark.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
