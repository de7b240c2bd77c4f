#pragma once
// The breathing element with its own pace, set per template ("speed", scale units per second).

#include "engine/template/TemplateSettings.h"
#include "menus/ImgBreath.h"

namespace tallowfen {

class ImageBreathParam : public ImgBreath {
 public:
  float speed = Speed;

  void Configure(const engine::TemplateSettings& settings) { speed = settings.Float("speed", Speed); }

 protected:
  void Update() override { Breathe(speed); }
};

}  // namespace tallowfen
