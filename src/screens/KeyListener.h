#pragma once
// Turns the back key (Escape, which is also the Android back button, and the pad's B) and the
// Home key into "Msg_KeyBack", and M into muting or unmuting the sound. Presses closer than half a second to the last accepted one are ignored, so a
// bouncing key or an impatient player does not close two panels at once.

#include "core/BaseAllSceneSingleton.h"

namespace tallowfen {

class KeyListener : public BaseAllSceneSingleton<KeyListener> {
 public:
  static constexpr float MinInterval = 0.5f;
  // Idle time is capped here so the counter stays small.
  static constexpr float IdleCap = 10.0f;

  // Real seconds since the last accepted back key.
  float count = 0.0f;

 protected:
  void Update() override;
};

}  // namespace tallowfen
