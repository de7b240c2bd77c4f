#pragma once
// The request to rate the game, before the win panel when its rule holds. Rating pays 20 coins
// once and the request never returns; closing only brings the win panel.

#include "engine/template/TemplateSettings.h"
#include "menus/RoundPanel.h"

namespace tallowfen {

class RatePanel : public RoundPanel {
 public:
  // The card rests a little lower than the other panels'.
  static constexpr float RateLift = 1825.0f;
  static constexpr float RateRestY = -25.0f;
  static constexpr int RateReward = 20;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickRate();
  void OnClickClose();
  void OnBack() override;

 protected:
  void Awake() override;

 private:
  void ShowWin();
};

}  // namespace tallowfen
