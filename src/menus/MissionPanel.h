#pragma once
// The mission card: offers a mission to take (START) or pays a finished one (COLLECT) and then
// turns straight into the next offer without closing.

#include <vector>

#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"
#include "menus/SlidePanel.h"

namespace tallowfen {

class MissionPanel : public SlidePanel {
 public:
  static constexpr int ModeOffer = 1;
  static constexpr int ModeCollect = 2;

  engine::Handle<engine::Text> ButtonTxt, MissionTitle, MissionDesc, MissionReward;
  std::vector<engine::Handle<engine::Node>> pics;
  int curIndex = 1;
  int mode = ModeOffer;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickMid();
  void OnClickClose() override;
  void OnBack() override;
  // Writes the card for `mode` and `curIndex`.
  void Fill();

 protected:
  void Awake() override;
  void Start() override { Fill(); }
  void OnClickOk() override { OnClickMid(); }

 private:
  void Close();

  engine::Handle<engine::Node> buttonTxtNode_, titleNode_, descNode_, rewardNode_;
  // The card is flying out and back with the next offer: the button waits for it.
  bool turning_ = false;
};

}  // namespace tallowfen
