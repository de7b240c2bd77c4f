#pragma once
// The bonus level's colour indicator in the HUD: it cycles red → yellow → blue while the player
// aims, and holds still from the release until the shot is over ("Msg_EnableJianbaMove"), so the
// colour that pays the bonus is the one on show when the arrow left.
//
// The current colour belongs to the run, not to one switch: a later bonus round carries on from
// the colour the previous one left.
//
// Red, Yellow and Blue are stacked images; each one's graphics (the image and whatever is drawn
// under it) appear and fade together.

#include <any>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Image.h"

namespace tallowfen {

class ColorSwitch : public engine::Component {
 public:
  // Seconds the new colour's image waits, and each fade lasts.
  static constexpr float ActTime = 0.3f;

  // The colour on show (1 red, 2 yellow, 3 blue) and the one before it, for the whole run.
  static int& curColor();
  static int& lastColor();

  void Configure(const engine::TemplateSettings& settings);

  // "Msg_EnableJianbaMove": data is true when the colours may cycle.
  void EnableChange(const std::any& data);
  // Shows the current colour at once and hides the two others.
  void RefreshColor();
  // Moves on to the next colour, with the swap animation and its sound.
  void ChangeColor();

  engine::Handle<engine::Image> Red;
  engine::Handle<engine::Image> Yellow;
  engine::Handle<engine::Image> Blue;
  float counter = 0.0f;
  bool change = true;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  MsgSubscriptions subscriptions_;
  // Seconds between two changes.
  static float Period();
  engine::Image* ImageOf(int color) const;
};

}  // namespace tallowfen
