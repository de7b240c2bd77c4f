#pragma once
// An on/off switch. A click flips it; onValueChanged fires whenever the value changes (also when
// code sets it), never when it is set to the value it has. The checkmark graphic is drawn only
// while the toggle is on.

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  Handle<Graphic> checkmark;

  bool IsOn() const { return isOn_; }
  // notify = false: change silently (layout set-up).
  void SetIsOn(bool on, bool notify = true);

  void PointerClick() override;

 protected:
  void Awake() override { ShowCheckmark(); }

 private:
  void ShowCheckmark();
  bool isOn_ = true;
};

}  // namespace engine
