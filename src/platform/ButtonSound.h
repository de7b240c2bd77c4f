#pragma once
// The click of buttons and toggles: plays "tap" on the control's own audio output when a pointer
// goes down on it, if effects are on and the control is interactable.

#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace tallowfen {

class ButtonSound : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> source;
  std::shared_ptr<engine::AudioClip> clip;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::Toggle> tg;  // looked for only when there is no button

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPointerDown();
  bool ControlInteractable() const;

  engine::Handle<engine::Selectable> hooked_;
  int listener_ = 0;
};

}  // namespace tallowfen
