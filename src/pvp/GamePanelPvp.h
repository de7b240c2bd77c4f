#pragma once
// The HUD of a duel: both sides' totals and the rings of their five shots, the opponent's name,
// the turn banner, a 20-second shot timer, the shot's result, the bull's-eye banner, the wind,
// the ring of drawing time round the sight, the buffs and the item bar (with the duel's rules:
// nothing to buy while the opponent shoots). The back key is ignored during a match.
//
// The timer runs after the frame's routines (LateUpdate), so a release in the timer's last frame
// has already booked its shot and the timer then books none.

#include <any>
#include <array>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "core/MsgSubscription.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/ShotRules.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class ItemBar;

class GamePanelPvp : public engine::Component, public LayerOderInterface {
 public:
  static constexpr const char* NoScore = "---";

  // What the HUD needs of the game scene: the scene's own answers, for each run, unless a test
  // stands in for the scene.
  struct DuelScene {
    // The player's shot timed out: the scene cancels the draw, hides the player's hand and lets
    // no new draw start until the next turn.
    std::function<void()> TimeOut;
    // The player's shot of this turn has already been released.
    std::function<bool()> ShotReleased;
    // World position of the player's sight point, when there is a hand.
    std::function<std::optional<glm::vec3>()> SightPoint;
  };
  static DuelScene& Scene();

  // ---- template fields ------------------------------------------------------------------------
  engine::Handle<engine::RectTransform> timeCircle;
  engine::Handle<engine::Node> timeobj;
  engine::Handle<engine::Image> timeFill;
  engine::Handle<engine::Image> perfect;
  engine::Handle<engine::Text> resultTxt;
  engine::Handle<engine::Node> WindBg;
  engine::Handle<engine::Node> BuffPanel;
  engine::Handle<engine::Text> YouBullTxt, PlayerBullTxt, PlayerName;
  std::array<engine::Handle<engine::Text>, 5> YouScoreTxt, PlayerScoreTxt;
  engine::Handle<engine::Node> TurnTxt;
  engine::Handle<engine::Node> TimeObj;
  engine::Handle<engine::Text> timeTxt;
  engine::Handle<ItemBar> itemBar;

  engine::Handle<engine::Camera> shoot;
  float time = shot_rules::SelfRelease;
  float w = 0.0f, h = 0.0f;
  bool startCount = false;
  float limiteTime = 20.0f;
  float timeCounter = 20.0f;

  void Configure(const engine::TemplateSettings& settings);

  // ---- message handlers -----------------------------------------------------------------------
  void EnableItemBlank(const std::any& data);
  void UpdateHitNum() {}
  void UpdateBullNum();
  void EnableTimeCircle(const std::any& data);
  void RefreshUI();
  void OnJianbaPerfect();
  void OnHitResult(const std::any& data);
  void OnWindChange();
  void EnableBuff(const std::any& data);
  void OnVideoSuccess();
  void ResetUI();
  void EnableTimeObj(const std::any& data);
  void OnBack() override {}
  bool TakesKeyFocus() const override { return false; }

  // The text a shot's value shows as ("Miss" for 0).
  static std::string HitResultText(int value);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  void TimeRunOut();
  void FollowSight();
  engine::Canvas* FindCanvas() const;
  void TakeShootCamera();

  engine::Handle<engine::Node> timeFillNode_, perfectNode_, resultNode_, youBullNode_, playerBullNode_, nameNode_,
      timeTxtNode_, timeCircleNode_;
  std::array<engine::Handle<engine::Node>, 5> youSlots_, playerSlots_;
  engine::TweenPtr resultSeq_, perfectSeq_;
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
