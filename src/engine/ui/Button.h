#pragma once
// A button: onClick fires when a pointer is pressed and released on it while it is interactable.

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // What a click does; also for code and tests that press it directly. Does nothing when the
  // button is not interactable now.
  void Click();

  void PointerClick() override { Click(); }
};

}  // namespace engine
