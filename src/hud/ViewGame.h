#pragma once
// The heads-up display of a single-player round: arrows and shots left, the total against the
// score the level asks for, every shot's result, the bull's-eye banner over the target, the
// arrows won back and spent, the wind of the shot, the ring of drawing time round the sight, the
// tips, the buff indicators, and the pause, skip and back buttons.
//
// Everything it shows is driven by messages and read from the round state when they arrive; it
// keeps only the drawing time, the screen's half size and the shooting camera.

#include <any>

#include "core/MsgSubscription.h"
#include "core/TipInfo.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/GraphicGroup.h"
#include "scene/ShotRules.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class ViewGame : public engine::Component, public LayerOderInterface {
 public:
  // Where the arrow flyers start and end (canvas units, from the HUD's centre).
  static constexpr float FlyerX = -374.0f;
  static constexpr float FlyerFromY = -230.0f;
  static constexpr float FlyerToY = -154.0f;

  // ---- template fields ------------------------------------------------------------------------
  engine::Handle<engine::Button> pause;
  engine::Handle<engine::Text> ArrowTxt;
  engine::Handle<engine::Text> ChanceTxt;
  engine::Handle<engine::Text> BullTxt;
  engine::Handle<engine::RectTransform> timeCircle;
  engine::Handle<engine::Node> timeobj;
  engine::Handle<engine::Image> timeFill;  // the radial fill of the ring
  engine::Handle<engine::Image> perfect;
  engine::Handle<engine::Text> resultTxt;
  engine::Handle<engine::Text> arrowRecyleTxt;
  engine::Handle<engine::Node> WindBg;
  engine::Handle<engine::Node> BuffPanel;
  engine::Handle<engine::RectTransform> Increase;
  engine::Handle<engine::RectTransform> Decrease;
  engine::Handle<engine::Text> IncreaseTxt;
  engine::Handle<engine::Node> QuickBtn;
  engine::Handle<engine::Node> ColorSwitch;
  // The item bar's buttons and the bow-range warning (the item bar fills them in).
  engine::Handle<engine::Node> Item1;
  engine::Handle<engine::Node> Item2;
  engine::Handle<engine::Node> warn;

  engine::Handle<engine::Camera> shoot;
  float time = shot_rules::SelfRelease;
  float w = 0.0f;
  float h = 0.0f;

  // Node references under the names above, and the buttons "pause", "QuickBtn", "back".
  void Configure(const engine::TemplateSettings& settings);

  // ---- message handlers -----------------------------------------------------------------------
  void EnableItemBlank(const std::any& data);
  void UpdateArrowNum();
  void UpdateHitNum();
  void UpdateBullNum();
  void OnIncreaseArrowNum(const std::any& data);
  void OnDecreaseArrowNum();
  void ShowTips(const std::any& data);
  void TaskCompleteTips(const std::any& data);
  void EnableTimeCircle(const std::any& data);
  void OnJianbaPerfect();
  void OnHitResult(const std::any& data);
  void OnWindChange();
  void OnArrowRecyle(const std::any& data);
  void EnableBuff(const std::any& data);
  void OnVideoSuccess();

  // ---- buttons and the back key ---------------------------------------------------------------
  void OnPauseClick();
  void OnclickQuick();
  void OnClickBack();
  void OnBack() override;
  bool TakesKeyFocus() const override { return false; }

  // The texts the HUD shows for a shot's ring value, an arrows-won note and a task.
  static std::string HitResultText(int value);
  static std::string ArrowBackText(int n);
  static std::string TaskTipText(int task);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  void Flyer(engine::RectTransform* flyer, const GraphicGroup& look, engine::TweenPtr& running);
  // Screen pixels to canvas units of the HUD (its canvas's scale), from the bottom-left corner.
  glm::vec2 ToCanvas(glm::vec2 screen) const;
  float CanvasScale() const;
  void TakeScreen();
  void TakeShootCamera();
  // The scene's drawing time, or the ring's own count where there is no scene.
  float DrawTimeLeft(float dt);

  engine::Handle<engine::Node> back_;
  engine::Handle<engine::Node> pauseNode_, arrowTxtNode_, chanceTxtNode_, bullTxtNode_, timeFillNode_, perfectNode_,
      resultTxtNode_, recyleTxtNode_, increaseNode_, decreaseNode_, increaseTxtNode_, timeCircleNode_;
  engine::TweenPtr resultSeq_, recyleSeq_, perfectSeq_, increaseSeq_, decreaseSeq_;
  // What each display shows and fades, in the template's own colours.
  GraphicGroup resultLook_, recyleLook_, perfectLook_, increaseLook_, decreaseLook_;
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
