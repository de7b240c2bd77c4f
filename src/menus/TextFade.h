#pragma once
// A label that blinks gently for as long as it exists: its alpha goes down to 0.3 and back up,
// 0.8 s each way.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class TextFade : public engine::Component {
 public:
  static constexpr float LowAlpha = 0.3f;
  static constexpr float HalfPeriod = 0.8f;

  engine::Handle<engine::Text> txt;

 protected:
  void Start() override;
};

}  // namespace tallowfen
