#pragma once
// Shows a shape on a coloured thing (a bonus level's gift box, the HUD's colour to hit) when the
// colour-safe setting is on, so red, yellow and blue tell apart by shape as well as by hue: red is
// a circle, yellow a diamond, blue a bar.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class ColourSafeMark : public engine::Component {
 public:
  engine::Handle<engine::Node> mark;

  void Configure(const engine::TemplateSettings& settings) { mark = settings.NodeRef("mark"); }

 protected:
  void Awake() override;
  // A setting changed while the thing was off screen shows when it comes back.
  void OnEnable() override { Awake(); }
};

}  // namespace tallowfen
