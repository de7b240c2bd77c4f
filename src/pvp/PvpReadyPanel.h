#pragma once
// The stage carousel of the PVP menu: one of the four stages with its name, entry fee and prize
// (twice the fee), a made-up count of players online, arrows to turn the carousel and the play
// button, which takes the fee, pre-rolls the opponent's plan and asks for the matching screen —
// or, when the purse is short of the fee, opens the shortage prompt and takes nothing.

#include <string>

#include "data/PvpLevelConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"

namespace tallowfen {

class PvpReadyPanel : public engine::Component {
 public:
  static constexpr int StageCount = 4;
  // The made-up count of players online lies in [OnlineMin, OnlineEnd).
  static constexpr int OnlineMin = 80486;
  static constexpr int OnlineEnd = 980989;

  int curIndex = 1;
  PvpLevelConfig config;
  engine::Handle<engine::Text> Title;
  engine::Handle<engine::Text> fee;
  engine::Handle<engine::Text> award;
  engine::Handle<engine::Text> online;

  // Node references "Title", "fee", "award", "online" and the buttons "LeftBtn", "RightBtn", "PlayBtn".
  void Configure(const engine::TemplateSettings& settings);

  void InitUI();
  void OnClickLeft();
  void OnClickRight();
  void OnClickPlay();

  // The target template of a PVP stage's target kind.
  static std::string TargetPath(int jianbaMode);
  // Takes the entry fee of `stage` and prepares the round state for its match, as the play
  // button does; false (and nothing taken) when the purse is short.
  static bool BookMatch(const PvpLevelConfig& stage);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Handle<engine::Node> titleNode_, feeNode_, awardNode_, onlineNode_, left_, right_, play_;
};

}  // namespace tallowfen
