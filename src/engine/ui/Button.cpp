/*
 * Fires onClick only if the button is interactable at that moment.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (!IsInteractableNow()) return;
  onClick.Invoke();
}

}  // namespace engine
