#pragma once
// The level's card before a round: its number, the three tasks with a tick for each one done
// before, the medal score and the player's record. OK sends it away and lets the hero walk in;
// the back key is ignored while it is up.

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"
#include "menus/SlidePanel.h"

namespace tallowfen {

class StageInfo : public SlidePanel {
 public:
  engine::Handle<engine::Text> level, task1, task2, task3, MetalScore, BestScore;
  engine::Handle<engine::Node> gou1, gou2, gou3;

  void Configure(const engine::TemplateSettings& settings);

  // Writes the level of the round state into the card.
  void Fill();
  void OnClickOK();
  void OnClickOk() override { OnClickOK(); }
  void OnClickClose() override {}
  void OnBack() override {}

 protected:
  void Awake() override;

 private:
  engine::TemplateSettings settings_;
};

}  // namespace tallowfen
