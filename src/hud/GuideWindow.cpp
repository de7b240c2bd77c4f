/*
 * Drives a scripted run of practice shots from the round's own messages. Msg_EnableBlank,
 * Msg_Ready and the enter button move the shared step counter from 0 to 4, and each move swaps the
 * visible instruction; some also set the hand animation or the wind stored in GameConfig.
 * Msg_Shoot clears the instructions without touching the counter. Hit results, the perfect banner
 * and the draw-time ring run beside the steps and don't affect them. Configure has to run before
 * Awake, which turns the stored node references into components.
 */
#include "hud/GuideWindow.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/PrefKeys.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameConfig.h"
#include "scene/Breath.h"
#include "scene/RoundWatch.h"
#include "scene/SceneGame.h"
#include "scene/ShotRules.h"

namespace tallowfen {

engine::PerRuntime<int> GuideWindow::step{0};

namespace {

template <typename T>
T* On(engine::Node* n) {
  return n ? n->GetComponent<T>() : nullptr;
}
void Show(const engine::Handle<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}
void Publish(const char* name, std::any data = {}) { MSGCenter::GetInstance().RunListener(name, std::move(data)); }

}  // namespace

void GuideWindow::Configure(const engine::TemplateSettings& s) {
  welcome = s.NodeRef("welcome");
  step1 = s.NodeRef("step1");
  step2 = s.NodeRef("step2");
  step3 = s.NodeRef("step3");
  step4 = s.NodeRef("step4");
  end = s.NodeRef("end");
  handImage = s.NodeRef("handImage");
  windAnimObj = s.NodeRef("windAnimObj");
  timeobj = s.NodeRef("timeobj");
  // Awake reads these slots back by number and looks up a fixed component type on each node, so a
  // number changed here must change there too.
  refs_[0] = s.NodeRef("handAnim");
  refs_[1] = s.NodeRef("windAnimTrans");
  refs_[2] = s.NodeRef("windAnimArrowTrans");
  refs_[3] = s.NodeRef("windText");
  refs_[4] = s.NodeRef("windBg");
  refs_[5] = s.NodeRef("resultTxt");
  refs_[6] = s.NodeRef("perfect");
  refs_[7] = s.NodeRef("timeCircle");
  skipNode_ = s.NodeRef("skip");
  startNode_ = s.NodeRef("start");
  enterNode_ = s.NodeRef("enter");
}

void GuideWindow::Awake() {
  handAnim = On<engine::Animator>(refs_[0].Get());
  windAnimTrans = On<engine::RectTransform>(refs_[1].Get());
  windAnimArrowTrans = On<engine::RectTransform>(refs_[2].Get());
  windText = On<engine::Text>(refs_[3].Get());
  windBg = On<engine::RectTransform>(refs_[4].Get());
  resultTxt = On<engine::Text>(refs_[5].Get());
  perfect = On<engine::Image>(refs_[6].Get());
  timeCircle = On<engine::RectTransform>(refs_[7].Get());
  // The click handlers hold a handle instead of this, so a click that arrives once the window is
  // gone finds nothing and is dropped.
  engine::Handle<GuideWindow> self(this);
  auto hook = [self](const engine::Handle<engine::Node>& node, void (GuideWindow::*method)()) {
    if (engine::Button* b = On<engine::Button>(node.Get()))
      b->onClick.AddListener([self, method] {
        if (GuideWindow* g = self.Get()) (g->*method)();
      });
  };
  hook(skipNode_, &GuideWindow::OnClickSkip);
  hook(startNode_, &GuideWindow::OnClickSkip);
  hook(enterNode_, &GuideWindow::OnDidEnter);
  subscriptions_.Add(MsgDefine::Msg_EnableBlank, this, &GuideWindow::EnableItemBlank);
  subscriptions_.Add(MsgDefine::Msg_Shoot, this, &GuideWindow::HideStep);
  subscriptions_.Add(MsgDefine::Msg_Ready, this, &GuideWindow::OnReady);
  subscriptions_.Add(MsgDefine::Msg_HitResult, this, &GuideWindow::OnHitResult);
  subscriptions_.Add(MsgDefine::Msg_JianbaPerfect, this, &GuideWindow::OnJianbaPerfect);
  subscriptions_.Add(MsgDefine::Msg_EnableCircle, this, &GuideWindow::EnableTimeCircle);
  // Only the welcome shows until the scene is ready for the first shot.
  for (auto* n : {&step1, &step2, &step3, &step4, &end, &windAnimObj, &timeobj, &handImage}) Show(*n, false);
  // The animator sits on a child node. Its parent is what gets switched off, here and in HideStep,
  // and ShowHand turns both back on.
  if (engine::Animator* a = handAnim.Get())
    if (engine::Node* hand = a->GetNode()->Parent()) hand->SetActive(false);
  if (engine::Text* t = resultTxt.Get()) t->GetNode()->SetActive(false);
  if (engine::Image* p = perfect.Get()) p->GetNode()->SetActive(false);
}

void GuideWindow::Start() {
  // Remembered before Step4 moves the panel, which then starts its flight from this spot.
  if (engine::RectTransform* panel = windAnimTrans.Get()) oldPos = panel->GetNode()->Position();
}

void GuideWindow::ShowOnly(const engine::Handle<engine::Node>& stepText) {
  for (auto* n : {&step1, &step2, &step3, &step4}) Show(*n, n->Get() == stepText.Get());
}

void GuideWindow::ShowHand(bool hold) {
  engine::Animator* anim = handAnim.Get();
  if (!anim) return;
  if (engine::Node* hand = anim->GetNode()->Parent()) hand->SetActive(true);
  anim->GetNode()->SetActive(true);
  if (hold) anim->Play("hold", 0.0f);
  anim->SetBool("hold", hold);
  anim->SetBool("release", !hold);
}

// Step 0 needs true and step 3 needs false, but step 1 moves on with either value. A payload that
// is empty or not a bool counts as false. So true followed by false takes the counter from 0 to 1
// to 2; at 2 and 4 the message changes nothing.
void GuideWindow::EnableItemBlank(const std::any& data) {
  const bool* on = std::any_cast<bool>(&data);
  const bool ready = on && *on;
  if (ready && step == 0)
    Step1();
  else if (step == 1)
    Step2();
  else if (!ready && step == 3)
    Step4();
}

void GuideWindow::Step1() {
  step = 1;
  Show(welcome, false);
  Show(handImage, true);
  ShowOnly(step1);
  ShowHand(true);
}

void GuideWindow::Step2() {
  step = 2;
  ShowOnly(step2);
  ShowHand(false);
  GameConfig& round = GameConfig::GetInstance();
  round.Wind = 0.0f;
  round.WindDir = 1;
}

// step is left alone, because OnReady uses it after the shot to choose what comes next.
void GuideWindow::HideStep(const std::any&) {
  if (engine::Animator* a = handAnim.Get())
    if (engine::Node* hand = a->GetNode()->Parent()) hand->SetActive(false);
  for (auto* n : {&step1, &step2, &step3, &step4, &welcome}) Show(*n, false);
}

// From step 2 the wind lesson starts, from step 4 the closing page. At other steps the message is
// ignored, so a ready sent during the welcome does nothing.
void GuideWindow::OnReady(const std::any&) {
  if (step == 2)
    ShowWindAnim();
  else if (step == 4)
    ShowGuideOver();
}

void GuideWindow::ShowWindAnim() {
  step = 3;
  ShowOnly(step3);
  GameConfig& round = GameConfig::GetInstance();
  round.Wind = 1.0f;
  round.WindDir = 1;
  Show(windAnimObj, true);
  // The printed 1.0 is a separate constant from the wind set above, so both have to change
  // together.
  if (engine::Text* t = windText.Get()) t->text = "Wind" + fmt::format(" <color=#FFF800FF>{:.1f}</color>", 1.0);
}

void GuideWindow::Step4() {
  step = 4;
  ShowOnly(step4);
  ShowHand(true);
  engine::RectTransform* panel = windAnimTrans.Get();
  if (!panel) return;
  if (engine::RectTransform* arrow = windAnimArrowTrans.Get()) arrow->GetNode()->SetLocalScale(glm::vec3(1.0f));
  // From where it first stood, the panel grows into place and settles in the top-right corner.
  panel->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  // Written after the anchors, so that the flight starts from oldPos whatever the anchor change
  // did to the position.
  panel->GetNode()->SetPosition(oldPos);
  auto seq = engine::Sequence::Create();
  seq->Append(engine::Tweens::ScaleTo(panel->GetNode(), 1.0f, 1.0f));
  // WindPanelRest is measured from the top-right anchors set above: 120 to the left and 450 down.
  // This tween follows the 1 s growth, so the whole move takes 1.8 s.
  auto settle = engine::Tweens::AnchorPos(panel, WindPanelRest, 0.8f);
  settle->SetEase(engine::Ease::OutSine);
  seq->Append(settle);
  seq->SetTarget(GetNode());
}

void GuideWindow::ShowGuideOver() {
  Show(end, true);
  for (auto* n : {&step3, &step4, &handImage, &windAnimObj}) Show(*n, false);
}

// Serves both the skip and the start button. leaving_ lets just the first click through, so the
// start screen is requested once. The flag and the preference are set before the message, so that
// its listeners find the tutorial finished.
void GuideWindow::OnClickSkip() {
  if (leaving_) return;
  leaving_ = true;
  SceneGame::isGuide = false;
  engine::Runtime::Current().Prefs().SetInt(PrefKeys::PlayerGuide, 1);
  Publish(MsgDefine::Msg_GoTo, std::string("start"));
  engine::Destroy(GetNode());
}

// The sign carries the meaning: 0 reads "Miss", -5 reads "+5", and a positive result is capped, so
// 12 reads "10". Anything but an int is ignored.
void GuideWindow::OnHitResult(const std::any& data) {
  engine::Text* text = resultTxt.Get();
  const int* ring = std::any_cast<int>(&data);
  if (!text || !ring) return;
  if (*ring == 0)
    text->text = "Miss";
  else if (*ring < 0)
    text->text = "+" + std::to_string(-*ring);
  else
    text->text = std::to_string(std::min(*ring, 10));
  text->GetNode()->SetActive(true);
  text->color.a = 1.0f;
  // An earlier sequence still running would fade and hide the new result, so it is stopped first.
  // The new one holds the text for 1.5 s and fades it over 1 s.
  if (resultTween_) resultTween_->Kill();
  auto seq = engine::Sequence::Create();
  seq->AppendInterval(1.5f);
  seq->Append(engine::Tweens::Fade(text, 0.0f, 1.0f));
  seq->AppendCallback([node = text->GetNode()] { node->SetActive(false); });
  seq->SetTarget(text->GetNode());
  resultTween_ = seq;
}

void GuideWindow::OnJianbaPerfect(const std::any&) {
  engine::Image* banner = perfect.Get();
  if (!banner) return;
  engine::RectTransform* rect = banner->GetNode()->GetComponent<engine::RectTransform>();
  banner->GetNode()->SetActive(true);
  if (!rect) return;
  if (perfectTween_) perfectTween_->Kill();
  rect->SetAnchoredPosition({0.0f, 0.0f});
  auto seq = engine::Sequence::Create();
  seq->Append(engine::Tweens::AnchorPos(rect, {0.0f, 500.0f}, 0.8f));
  seq->AppendCallback([node = banner->GetNode()] { node->SetActive(false); });
  seq->SetTarget(banner->GetNode());
  perfectTween_ = seq;
}

void GuideWindow::EnableTimeCircle(const std::any& data) {
  const bool* on = std::any_cast<bool>(&data);
  drawing_ = on && *on;
  drawTime_ = 0.0f;
  Show(timeobj, drawing_);
  // Placed at once, so the ring doesn't show at its last position until the next Update.
  if (drawing_) FollowAim();
}

void GuideWindow::FollowAim() {
  engine::RectTransform* ring = timeCircle.Get();
  SceneGame* scene = SceneGame::Current();
  if (!ring || !scene) return;
  Breath* hand = scene->hand.Get();
  engine::Node* eye = scene->ShootCamera.Get();
  engine::Camera* camera = eye ? eye->GetComponent<engine::Camera>() : nullptr;
  engine::Canvas* canvas = ring->GetNode()->GetComponentInParent<engine::Canvas>();
  if (!hand || !camera || !canvas) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(hand->GetZhunxingPos());
  // A point at or behind the camera has no usable screen position, so the ring stays where it was.
  if (screen.z <= 0.0f) return;
  // The ring lives in a full-screen layer, so its anchored position is the canvas position.
  ring->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  ring->SetAnchoredPosition(canvas->ScreenToCanvas({screen.x, screen.y}));
}

void GuideWindow::Update() {
  if (!drawing_) return;
  drawTime_ += engine::Runtime::Current().GetTime().DeltaTime();
  // The round's own ring: it follows the scene's drawing time (counted only while the bow is
  // drawn) and turns from green to red as the round's ring does.
  const RoundWatch* watch = RoundWatch::Current();
  // Without a RoundWatch the time left comes from drawTime_, which EnableTimeCircle sets back to
  // zero.
  const float timeLeft = watch ? watch->DrawTimeLeft() : shot_rules::SelfRelease - drawTime_;
  const float left = std::clamp(timeLeft / shot_rules::SelfRelease, 0.0f, 1.0f);
  const float t = 1.0f - left;
  if (engine::RectTransform* ring = timeCircle.Get())
    if (engine::Image* fill = ring->GetNode()->GetComponent<engine::Image>()) {
      fill->SetFillAmount(left);
      // A full ring gives (79, 244, 14) out of 255, a half-empty one (162.5, 123, 8) and an empty
      // one (246, 2, 2).
      fill->color = engine::Color((167.0f * t + 79.0f) / 255.0f, (244.0f - 242.0f * t) / 255.0f,
                                  (14.0f - 12.0f * t) / 255.0f, 1.0f);
    }
  FollowAim();
}

}  // namespace tallowfen
