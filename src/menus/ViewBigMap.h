#pragma once
// The world map: the chapter pages or one chapter's level buttons under `root`, back to the
// start screen, the shop, and the start of a level. Which sub-view it opens with and which chapter
// it shows outlive the view (class-wide), so a player coming back from a round lands where they
// left.

#include <any>

#include "core/MsgSubscription.h"
#include "engine/PerRuntime.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class ViewBigMap : public engine::Component, public LayerOderInterface {
 public:
  // The chapter page shown, from 0. (These three belong to the game running, see PerRuntime.)
  static engine::PerRuntime<int> MapId;
  // 1: open with the chapter pages; 2: with the level buttons of chapter MapId.
  static engine::PerRuntime<int> enterMode;
  // 1: offer the gift box when the map opens (set by the win panel).
  static engine::PerRuntime<int> gift;
  static constexpr float SubViewDelay = 0.2f;
  static constexpr float GiftDelay = 0.26f;

  engine::Handle<engine::Node> root;
  engine::Handle<engine::Node> selectMap;
  engine::Handle<engine::Node> selectStage;

  void Configure(const engine::TemplateSettings& settings);

  void OnShowStageSelect(const std::any& data);
  void OnStageButtonClick(const std::any& data);
  void OnStartGame();
  void OnClickBack();
  void OnClickShop();
  void OnBack() override;

 protected:
  void Awake() override;
  // The view's set-up waits for its first frame on screen: the game scene makes it hidden behind
  // the loading panel, and its delayed steps must not be lost while it waits.
  void Start() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  engine::Routine ShowLater(engine::Handle<engine::Node> node, float seconds);
  engine::Routine OpenGiftLater();
  // Opens the gift box offer; false when there is no working offer to wait for.
  bool OpenGiftPanel();
  void Leave(const char* view);

  engine::Handle<engine::Node> backNode_, shopNode_;
  MsgSubscriptions subscriptions_;
  bool leaving_ = false;
};

}  // namespace tallowfen
