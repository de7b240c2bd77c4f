#pragma once
// Turns the sight camera slowly about the vertical axis while the sight view (map, PVP) shows.

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"

namespace tallowfen {

class Aroud : public engine::Component {
 public:
  // Degrees per second of game time.
  static constexpr float TurnSpeed = 5.0f;

  // "around": whether it turns from the start.
  void Configure(const engine::TemplateSettings& settings);
  void EnableAround(bool on) { around = on; }

  bool around = false;
  engine::Handle<engine::Node> myTransform;

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace tallowfen
