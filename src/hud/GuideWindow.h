#pragma once
// The first-play tutorial's overlay, in place of the round's HUD: it walks the player through a
// held draw and a release without wind, then a shot in a wind of 1 towards +x, shows each shot's
// result like the HUD, and leaves for the start screen (never to return) when the player skips
// or finishes.

#include <any>

#include "core/MsgSubscription.h"
#include "engine/PerRuntime.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class GuideWindow : public engine::Component, public LayerOderInterface {
 public:
  // The wind explanation panel's resting place once it has grown in.
  static constexpr glm::vec2 WindPanelRest{-120.0f, -450.0f};

  engine::Handle<engine::Node> welcome, step1, step2, step3, step4, end;
  engine::Handle<engine::Animator> handAnim;
  engine::Handle<engine::Node> handImage;
  engine::Handle<engine::Node> windAnimObj;
  engine::Handle<engine::RectTransform> windAnimTrans, windAnimArrowTrans, windBg;
  engine::Handle<engine::Text> windText, resultTxt;
  engine::Handle<engine::Image> perfect;
  engine::Handle<engine::RectTransform> timeCircle;
  engine::Handle<engine::Node> timeobj;
  glm::vec3 oldPos{0.0f};
  // The step reached: 0 welcome, 1 hold, 2 release, 3 wind shown, 4 hold in the wind. Lives for
  // the whole run (the game running: see PerRuntime); the steps never start again.
  static engine::PerRuntime<int> step;

  void Configure(const engine::TemplateSettings& settings);

  void OnDidEnter() { Step1(); }
  void OnClickSkip();
  void OnBack() override {}

  void EnableItemBlank(const std::any& data);
  void HideStep(const std::any& = {});
  void OnReady(const std::any& = {});
  void OnHitResult(const std::any& data);
  void OnJianbaPerfect(const std::any& = {});
  void EnableTimeCircle(const std::any& data);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Step1();
  void Step2();
  void Step4();
  void ShowWindAnim();
  void ShowGuideOver();
  void ShowOnly(const engine::Handle<engine::Node>& stepText);
  void ShowHand(bool hold);
  void FollowAim();

  engine::Handle<engine::Node> refs_[20];
  engine::Handle<engine::Node> skipNode_, startNode_, enterNode_;
  MsgSubscriptions subscriptions_;
  engine::TweenPtr resultTween_, perfectTween_;
  float drawTime_ = 0.0f;
  bool drawing_ = false;
  bool leaving_ = false;
};

}  // namespace tallowfen
