#pragma once
// The HUD's wind sign: an arrow that points the way the wind blows and the wind's strength.

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class Wind : public engine::Component {
 public:
  // "wind" (the sign's node), "num" (its text).
  void Configure(const engine::TemplateSettings& settings);
  // Shows the round's current wind; the HUD calls it on "Msg_ChangeWind".
  void FreshWind();

  engine::Handle<engine::Node> wind;
  engine::Handle<engine::Text> num;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::Node> numNode_;
};

}  // namespace tallowfen
