#pragma once
// The gift box offered before a level: opening it plays the gift advertisement and pays a random
// 20 … 49 coins; however it is closed, the prepared level starts.

#include <string>

#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/SlidePanel.h"

namespace tallowfen {

class GiftPanel : public SlidePanel {
 public:
  static constexpr int MinCoins = 20;
  static constexpr int MaxCoins = 49;

  engine::Handle<engine::RectTransform> Coin;
  engine::Handle<engine::Text> CoinNum;
  engine::Handle<engine::Button> Get, Play;
  int nCoin = 0;
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
  std::string breathAnimation, openAnimation;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickGet();
  void OnClickStart();
  void OnClickClose() override { OnClickStart(); }
  void OnBack() override { OnClickStart(); }
  bool Opened() const { return opened_; }

 protected:
  void Awake() override;
  void OnClickOk() override { OnClickGet(); }

 private:
  engine::Handle<engine::Node> coinNode_, coinNumNode_, getNode_, playNode_, boxNode_;
  bool opened_ = false;
};

}  // namespace tallowfen
