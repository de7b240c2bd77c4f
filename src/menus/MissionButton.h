#pragma once
// The start screen's mission button: take a mission, watch it count down, collect its coins.
// The countdown is wall-clock time from the moment the mission was taken, so it runs on while
// the game is closed.

#include "core/MsgSubscription.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class MissionButton : public engine::Component {
 public:
  engine::Handle<engine::Node> CangetMission, CangetReward, Doing, progressObj;
  engine::Handle<engine::Text> time;
  engine::Handle<engine::Image> progressImage;
  engine::Handle<engine::Button> self;
  bool complete = false;
  int missionType = 0;
  int timeOffset = 0;
  engine::LocalDateTime lastTime;
  float counter = 0.0f;

  void Configure(const engine::TemplateSettings& settings);

  void InitUI();
  void OnClickMission();

 protected:
  void Awake() override;
  void Update() override;

 private:
  int MissionTime() const;
  void ShowRemaining(int elapsed);
  // The countdown or "COMPLETE" in the caption, or (hidden) the button's name there.
  void ShowTime(bool on);
  void OnMissionChanged(const std::any&) { InitUI(); }

  engine::Handle<engine::Node> timeNode_, progressNode_, selfNode_, caption_;
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
