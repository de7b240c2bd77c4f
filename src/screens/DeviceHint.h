#pragma once
// A hint in the words of the player's device: on a text that tells a touch what to do, the same
// for the keyboard and for a gamepad, shown from the first time that device is used (and the
// touch words again once the screen is touched).

#include <string>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class DeviceHint : public engine::Component {
 public:
  std::string keyboard;
  std::string pad;

  void Configure(const engine::TemplateSettings& settings);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(engine::InputDevice device);

  std::string touch_;
  engine::InputDevice shown_ = engine::InputDevice::Pointer;
};

}  // namespace tallowfen
