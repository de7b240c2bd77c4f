/*
 * Turns round messages into what the player sees over a single-player round: counters, fading
 * texts, the wind sign, the drawing-time ring, tips and the buttons. Configure stores node
 * references, Awake resolves them to components and subscribes the handlers, and Start fills the
 * counters and finds the shooting camera. Handlers read the round state from GameConfig when a
 * message arrives, so numbers have to be changed there before the message is sent. Each fading
 * display keeps its running tween, which is killed before the next one starts. Update handles the
 * pause key and, while the ring is up, its fill, colour and position.
 */
#include "hud/ViewGame.h"

#include <algorithm>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameConfig.h"
#include "hud/CompleteTip.h"
#include "platform/SDKManager.h"
#include "scene/Breath.h"
#include "scene/RoundWatch.h"
#include "scene/SceneGame.h"
#include "scene/ShotRules.h"
#include "scene/Wind.h"
#include "screens/LayerOderManager.h"
#include "screens/TipsManager.h"

namespace tallowfen {
namespace {

// Gives null both for a node that is gone and for a node without the component, so a template may
// leave a widget out and the handlers skip it.
template <typename T>
T* On(const engine::Handle<engine::Node>& node) {
  engine::Node* n = node.Get();
  return n ? n->GetComponent<T>() : nullptr;
}

void Show(const engine::Handle<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}

template <typename T>
engine::Node* NodeOf(const engine::Handle<T>& component) {
  T* c = component.Get();
  return c ? c->GetNode() : nullptr;
}

// Accepts an empty holder, so callers need not check whether an animation has ever run. Clearing
// the holder lets the next sequence take its place.
void Kill(engine::TweenPtr& tween) {
  if (tween) tween->Kill();
  tween.reset();
}

}  // namespace

// Stores nodes only; the components on them are looked up in Awake, so this has to run before
// Awake or the handles there stay null.
void ViewGame::Configure(const engine::TemplateSettings& settings) {
  pauseNode_ = settings.NodeRef("pause");
  arrowTxtNode_ = settings.NodeRef("ArrowTxt");
  chanceTxtNode_ = settings.NodeRef("ChanceTxt");
  bullTxtNode_ = settings.NodeRef("BullTxt");
  timeobj = settings.NodeRef("timeobj");
  timeFillNode_ = settings.NodeRef("timeFill");
  perfectNode_ = settings.NodeRef("perfect");
  resultTxtNode_ = settings.NodeRef("resultTxt");
  recyleTxtNode_ = settings.NodeRef("arrowRecyleTxt");
  WindBg = settings.NodeRef("WindBg");
  BuffPanel = settings.NodeRef("BuffPanel");
  increaseNode_ = settings.NodeRef("Increase");
  decreaseNode_ = settings.NodeRef("Decrease");
  increaseTxtNode_ = settings.NodeRef("IncreaseTxt");
  QuickBtn = settings.NodeRef("QuickBtn");
  ColorSwitch = settings.NodeRef("ColorSwitch");
  Item1 = settings.NodeRef("Item1");
  Item2 = settings.NodeRef("Item2");
  warn = settings.NodeRef("warn");
  back_ = settings.NodeRef("back");
  timeCircleNode_ = settings.NodeRef("timeCircle");
}

void ViewGame::Awake() {
  pause = On<engine::Button>(pauseNode_);
  ArrowTxt = On<engine::Text>(arrowTxtNode_);
  ChanceTxt = On<engine::Text>(chanceTxtNode_);
  BullTxt = On<engine::Text>(bullTxtNode_);
  timeFill = On<engine::Image>(timeFillNode_);
  perfect = On<engine::Image>(perfectNode_);
  resultTxt = On<engine::Text>(resultTxtNode_);
  arrowRecyleTxt = On<engine::Text>(recyleTxtNode_);
  Increase = On<engine::RectTransform>(increaseNode_);
  Decrease = On<engine::RectTransform>(decreaseNode_);
  IncreaseTxt = On<engine::Text>(increaseTxtNode_);
  timeCircle = On<engine::RectTransform>(timeCircleNode_);
  // The looks are taken before the subscriptions below are added, so no handler can show or fade a
  // display whose look has not been read yet.
  resultLook_.Take(resultTxtNode_.Get());
  recyleLook_.Take(recyleTxtNode_.Get());
  perfectLook_.Take(perfectNode_.Get());
  increaseLook_.Take(increaseNode_.Get());
  decreaseLook_.Take(decreaseNode_.Get());

  // The listener captures a handle instead of the bare pointer, so a click that arrives after the
  // HUD is destroyed does nothing.
  engine::Handle<ViewGame> self(this);
  auto bind = [&](const engine::Handle<engine::Node>& node, void (ViewGame::*action)()) {
    if (auto* button = On<engine::Button>(node))
      button->onClick.AddListener([self, action] {
        if (ViewGame* hud = self.Get()) (hud->*action)();
      });
  };
  bind(pauseNode_, &ViewGame::OnPauseClick);
  bind(QuickBtn, &ViewGame::OnclickQuick);
  bind(back_, &ViewGame::OnClickBack);

  // Handlers that take std::any check the payload with a pointer any_cast, which gives null unless
  // the stored type matches exactly. A sender must therefore pass a real int, bool or TipInfo;
  // anything else is ignored without an error.
  subscriptions_.Add(MsgDefine::Msg_EnableBlank, this, &ViewGame::EnableItemBlank);
  subscriptions_.Add(MsgDefine::Msg_ArrowNum, this, &ViewGame::UpdateArrowNum);
  subscriptions_.Add(MsgDefine::Msg_HitNum, this, &ViewGame::UpdateHitNum);
  subscriptions_.Add(MsgDefine::Msg_BullNum, this, &ViewGame::UpdateBullNum);
  subscriptions_.Add(MsgDefine::Msg_IncreaseArrowNum, this, &ViewGame::OnIncreaseArrowNum);
  subscriptions_.Add(MsgDefine::Msg_DecreaseArrowNum, this, &ViewGame::OnDecreaseArrowNum);
  subscriptions_.Add(MsgDefine::Msg_Tips, this, &ViewGame::ShowTips);
  subscriptions_.Add(MsgDefine::Msg_TaskComplte, this, &ViewGame::TaskCompleteTips);
  subscriptions_.Add(MsgDefine::Msg_EnableCircle, this, &ViewGame::EnableTimeCircle);
  subscriptions_.Add(MsgDefine::Msg_JianbaPerfect, this, &ViewGame::OnJianbaPerfect);
  subscriptions_.Add(MsgDefine::Msg_HitResult, this, &ViewGame::OnHitResult);
  subscriptions_.Add(MsgDefine::Msg_ChangeWind, this, &ViewGame::OnWindChange);
  subscriptions_.Add(MsgDefine::Msg_ArrowBack, this, &ViewGame::OnArrowRecyle);
  subscriptions_.Add(MsgDefine::Msg_EnableBuff, this, &ViewGame::EnableBuff);
  subscriptions_.Add(MsgDefine::Msg_VideoSuccess, this, &ViewGame::OnVideoSuccess);
  TakeScreen();
}

void ViewGame::Start() {
  TakeScreen();
  // The counters are written once here from the round state, so they are right even if no counter
  // message has arrived yet.
  UpdateArrowNum();
  UpdateBullNum();
  TakeShootCamera();
  // From here the back key can reach OnBack, which goes through the same check as the pause
  // button.
  backKey_.Enter(*this);
  SDKManager::StartLevel(GameConfig::GetInstance().config.id);
}

void ViewGame::OnDestroy() {
  // The ring may be drawing above the HUD, under the HUD's parent: it goes with the HUD.
  if (engine::Node* ring = timeobj.Get(); ring && ring->Parent() != GetNode()) engine::Destroy(ring);
}

// The half size moves the origin of screen points from the bottom-left corner to the centre, as
// OnJianbaPerfect needs.
void ViewGame::TakeScreen() {
  const glm::vec2 screen = engine::CurrentScreenSize();
  w = screen.x * 0.5f;
  h = screen.y * 0.5f;
}

// Without a scene or its camera the handle becomes null; the banner then starts at its anchor and
// the ring is not moved.
void ViewGame::TakeShootCamera() {
  SceneGame* scene = SceneGame::Current();
  engine::Node* node = scene ? scene->ShootCamera.Get() : nullptr;
  shoot = node ? node->GetComponent<engine::Camera>() : nullptr;
}

float ViewGame::CanvasScale() const {
  // The outermost canvas scales the UI; one nested inside it is an ordinary element.
  engine::Canvas* outer = nullptr;
  // The walk does not stop at the first canvas: each one found higher up replaces the last, which
  // leaves the outermost.
  for (engine::Node* n = GetNode(); n; n = n->Parent())
    if (auto* canvas = n->GetComponent<engine::Canvas>()) outer = canvas;
  return outer ? outer->ScaleFactor() : 1.0f;
}

// With a scale of 2, pixel (600, 400) becomes (300, 200). A scale of zero or less returns the
// point unchanged, which avoids a division by zero.
glm::vec2 ViewGame::ToCanvas(glm::vec2 screen) const {
  const float scale = CanvasScale();
  return scale > 0.0f ? screen / scale : screen;
}

// ---- counters ---------------------------------------------------------------------------------

void ViewGame::UpdateArrowNum() {
  // Both counters are rewritten together, which is why UpdateHitNum can simply call this.
  const GameConfig& round = GameConfig::GetInstance();
  if (engine::Text* t = ArrowTxt.Get()) t->text = std::to_string(round.ArrowNum);
  if (engine::Text* t = ChanceTxt.Get()) t->text = std::to_string(round.HitNum);
}

void ViewGame::UpdateHitNum() { UpdateArrowNum(); }

void ViewGame::UpdateBullNum() {
  const GameConfig& round = GameConfig::GetInstance();
  engine::Text* t = BullTxt.Get();
  if (!t) return;
  // A special level shows the bare total, while others add the score asked for: 40 of 60 reads
  // "40/60".
  t->text = round.IsSpLevel() ? std::to_string(round.TotalBull)
                              : std::to_string(round.TotalBull) + "/" + std::to_string(round.config.TaskOneScore);
}

// ---- shot results -----------------------------------------------------------------------------

std::string ViewGame::HitResultText(int value) {
  // The sign selects the format: 8 gives "8", -3 gives "+3" and 0 gives "Miss".
  if (value > 0) return std::to_string(value);
  if (value < 0) return "+" + std::to_string(-value);
  return "Miss";
}

void ViewGame::OnHitResult(const std::any& data) {
  const int* value = std::any_cast<int>(&data);
  engine::Text* text = resultTxt.Get();
  if (!value || !text) return;
  // The previous fade has to stop before the text is made opaque again, or it would go on fading
  // the new result.
  Kill(resultSeq_);
  text->text = HitResultText(*value);
  resultLook_.ShowOpaque();
  auto seq = engine::Sequence::Create();
  // The text holds for 1.5 seconds and then fades for 1, so a result is gone after 2.5 seconds
  // unless another shot replaces it.
  seq->AppendInterval(1.5f);
  resultLook_.AppendFade(*seq, 1.0f);
  seq->SetTarget(text);
  resultSeq_ = seq;
}

std::string ViewGame::ArrowBackText(int n) { return n == 1 ? "Add 1 arrow" : "Add 2 arrows"; }

void ViewGame::OnArrowRecyle(const std::any& data) {
  const int* n = std::any_cast<int>(&data);
  engine::Text* text = arrowRecyleTxt.Get();
  if (!n || !text) return;
  // Works as in OnHitResult, but with its own tween and a hold of 1.8 seconds, so the two notes
  // can be on screen together without stopping each other.
  Kill(recyleSeq_);
  text->text = ArrowBackText(*n);
  recyleLook_.ShowOpaque();
  auto seq = engine::Sequence::Create();
  seq->AppendInterval(1.8f);
  recyleLook_.AppendFade(*seq, 1.0f);
  seq->SetTarget(text);
  recyleSeq_ = seq;
}

void ViewGame::OnJianbaPerfect() {
  engine::Image* banner = perfect.Get();
  engine::Camera* camera = shoot.Get();
  engine::Node* target = GameConfig::GetInstance().JianBaCenter.Get();
  if (!banner) return;
  engine::RectTransform* rect = banner->GetComponent<engine::RectTransform>();
  // Stays at zero when the camera or the target is missing, so the banner still plays, from its
  // anchor point.
  glm::vec3 p(0.0f);
  if (camera && target) {
    const glm::vec3 s = camera->WorldToScreenPoint(target->Position());
    // In the canvas's units from the HUD's centre, so the banner rises from the target on any
    // screen, whatever its size or shape.
    const glm::vec2 c = ToCanvas(glm::vec2(s.x - w, s.y - h));
    // On a 1920 by 1080 screen with a canvas scale of 2, a target at pixel (1160, 740) is (200,
    // 200) from the centre, so the banner starts at (100, 100) and rises to (100, 600).
    p = glm::vec3(c, 0.0f);
  }
  Kill(perfectSeq_);
  if (rect) rect->SetAnchoredPosition3D(p);
  banner->GetNode()->SetActive(true);
  perfectLook_.ShowOpaque();
  auto seq = engine::Sequence::Create();
  if (rect) seq->Append(engine::Tweens::AnchorPos3D(rect, p + glm::vec3(0.0f, 500.0f, 0.0f), 0.8f));
  // The last argument tells the fade whether a rise was put into the sequence before it; both last
  // 0.8 seconds.
  perfectLook_.AppendFade(*seq, 0.8f, rect != nullptr);
  seq->SetTarget(banner);
  perfectSeq_ = seq;
}

// ---- arrow flyers -----------------------------------------------------------------------------

void ViewGame::Flyer(engine::RectTransform* flyer, const GraphicGroup& look, engine::TweenPtr& running) {
  // Shared by the gain and the loss flyer. The old tween is killed before the position is reset,
  // since a move still running would pull the flyer away from its start. The new sequence is
  // written back through the reference so that the next call can stop it.
  Kill(running);
  flyer->SetAnchoredPosition({FlyerX, FlyerFromY});
  flyer->GetNode()->SetActive(true);
  look.ShowOpaque();
  auto seq = engine::Sequence::Create();
  seq->Append(engine::Tweens::AnchorPos(flyer, {FlyerX, FlyerToY}, 0.3f));
  look.AppendFade(*seq, 0.5f);
  seq->SetTarget(flyer);
  running = seq;
}

void ViewGame::OnIncreaseArrowNum(const std::any& data) {
  const int* n = std::any_cast<int>(&data);
  engine::RectTransform* flyer = Increase.Get();
  if (!n || !flyer) return;
  if (engine::Text* label = IncreaseTxt.Get()) label->text = "+" + std::to_string(*n);
  Flyer(flyer, increaseLook_, increaseSeq_);
}

void ViewGame::OnDecreaseArrowNum() {
  if (engine::RectTransform* flyer = Decrease.Get()) Flyer(flyer, decreaseLook_, decreaseSeq_);
}

// ---- wind, draw-time ring, item bar and buffs --------------------------------------------------

void ViewGame::OnWindChange() {
  engine::Node* sign = WindBg.Get();
  if (!sign) return;
  // A level whose largest wind is zero or less has no wind to show, so the sign is hidden and not
  // refreshed.
  if (GameConfig::GetInstance().config.WindMax <= 0) {
    sign->SetActive(false);
    return;
  }
  sign->SetActive(true);
  if (auto* animator = sign->GetComponent<engine::Animator>()) animator->Play("wind", 0.0f);
  if (auto* wind = sign->GetComponent<Wind>()) wind->FreshWind();
}

void ViewGame::EnableTimeCircle(const std::any& data) {
  const bool* on = std::any_cast<bool>(&data);
  engine::Node* ring = timeobj.Get();
  if (!on || !ring) return;
  ring->SetActive(*on);
  // Time, fill and colour all go back to the full state here, so a new draw does not briefly show
  // what was left of the last one before Update runs.
  time = shot_rules::SelfRelease;
  if (*on) {
    if (engine::Image* fill = timeFill.Get()) {
      fill->SetFillAmount(1.0f);
      fill->color = engine::Color(79.0f / 255.0f, 244.0f / 255.0f, 14.0f / 255.0f, 1.0f);
    }
    // Above the HUD while the player draws.
    if (engine::Node* parent = GetNode()->Parent()) ring->SetParent(parent, false);
  } else {
    // Undoes the move to the HUD's parent. While the ring is outside the HUD it is not among its
    // children, which is why OnDestroy has to remove it separately.
    ring->SetParent(GetNode(), false);
  }
}

float ViewGame::DrawTimeLeft(float dt) {
  // The ring stands for the scene's self-release: it follows the scene's own drawing time, which
  // counts only while the bow is drawn.
  if (const RoundWatch* watch = RoundWatch::Current()) return watch->DrawTimeLeft();
  return time - dt;
}

void ViewGame::Update() {
  // P (or the pad's Start) is the pause button, when the HUD is the topmost screen.
  const engine::Input& input = engine::Runtime::Current().GetInput();
  if (input.GetKeyDown(engine::Key::P) || input.GetKeyDown(engine::Key::PadStart)) {
    // The last panel in the list counts as the topmost, so the key does nothing while another
    // screen lies over the HUD.
    const auto panels = LayerOderManager::GetInstance().Panels();
    if (!panels.empty() && panels.back() == this) OnPauseClick();
  }
  engine::RectTransform* circle = timeCircle.Get();
  // The pause key is handled above this return, so it works whether or not the ring is showing.
  if (!circle || !circle->GetNode()->ActiveSelf()) return;
  time = DrawTimeLeft(engine::Runtime::Current().GetTime().DeltaTime());
  const float f = std::clamp(time / shot_rules::SelfRelease, 0.0f, 1.0f);
  if (engine::Image* fill = timeFill.Get()) {
    fill->SetFillAmount(f);
    // t runs from 0 at full time to 1 at none, taking the colour from green (79, 244, 14) to red
    // (246, 2, 2); halfway it is about (163, 123, 8).
    const float t = 1.0f - f;
    fill->color = engine::Color((167.0f * t + 79.0f) / 255.0f, (244.0f - 242.0f * t) / 255.0f,
                                (14.0f - 12.0f * t) / 255.0f, 1.0f);
  }
  SceneGame* scene = SceneGame::Current();
  Breath* hand = scene ? scene->hand.Get() : nullptr;
  engine::Camera* camera = shoot.Get();
  if (hand && camera) {
    const glm::vec3 s = camera->WorldToScreenPoint(hand->GetZhunxingPos());
    // Unlike the banner, the half screen is not subtracted: the ring's position is measured from
    // the bottom-left corner, where screen points also start.
    circle->SetAnchoredPosition(ToCanvas(glm::vec2(s.x, s.y)));
  }
}

void ViewGame::EnableItemBlank(const std::any& data) {
  const bool* on = std::any_cast<bool>(&data);
  if (!on) return;
  const GameConfig& round = GameConfig::GetInstance();
  // On special levels the items and the warning are left as they are, whatever the message says;
  // the pause and skip buttons below follow it on every level.
  if (!round.IsSpLevel()) {
    Show(Item1, *on);
    Show(Item2, *on);
    // The warning needs both the bar switched on and a bow that does not reach, so switching off
    // hides it in either case.
    Show(warn, *on && !round.BowRangeEnough);
  }
  // This also blocks the pause key and the back key, because OnPauseClick checks the button's
  // interactable state.
  if (engine::Button* button = pause.Get()) button->SetInteractable(*on);
  Show(QuickBtn, *on && GameData::quickUnlock);
}

void ViewGame::EnableBuff(const std::any& data) {
  const bool* on = std::any_cast<bool>(&data);
  if (!on) return;
  // The level type picks which indicator follows the message, and the other is hidden each time,
  // so the two are never left on together.
  if (GameConfig::GetInstance().IsSpLevel()) {
    Show(BuffPanel, false);
    Show(ColorSwitch, *on);
  } else {
    Show(BuffPanel, *on);
    Show(ColorSwitch, false);
  }
}

// ---- tips -------------------------------------------------------------------------------------

std::string ViewGame::TaskTipText(int task) {
  const LevelConfig& config = GameConfig::GetInstance().config;
  switch (task) {
    // Task 1 has a fixed description and uses the score to reach; tasks 2 and 3 look up theirs by
    // the level's task type. With any other number the third task's text is returned.
    case 1: return GameData::GetTaskDesc(1) + std::to_string(config.TaskOneScore);
    case 2: return GameData::GetTaskDesc(config.TaskTwoType) + std::to_string(config.TaskTwoNum);
    default: return GameData::GetTaskDesc(config.TaskThreeType) + std::to_string(config.TaskThreeNum);
  }
}

void ViewGame::TaskCompleteTips(const std::any& data) {
  const int* task = std::any_cast<int>(&data);
  if (!task) return;
  // The tip is handed to TipsManager and not drawn here; banners are created in ShowTips, when
  // Msg_Tips arrives.
  TipsManager::GetInstance().PushTip(TipInfo(TaskTipText(*task), 2));
}

void ViewGame::ShowTips(const std::any& data) {
  const TipInfo* tip = std::any_cast<TipInfo>(&data);
  if (!tip) return;
  // Mode 2 picks the completion banner and mode 1 the plain tip; a tip with any other mode is
  // dropped silently, whereas a banner that cannot be created is logged.
  const char* path = tip->mode == 2 ? "prefab/ui/complete" : tip->mode == 1 ? "prefab/ui/tip" : nullptr;
  if (!path) return;
  engine::Node* banner = engine::Resources::Instantiate(engine::Resources::Load(path), GetNode());
  if (!banner) {
    engine::Log::Warn("ViewGame: the tip banner {} is missing", path);
    return;
  }
  if (auto* tipView = banner->GetComponent<CompleteTip>()) tipView->txt = tip->txt;
}

// ---- buttons ------------------------------------------------------------------------------------

void ViewGame::OnPauseClick() {
  engine::Button* button = pause.Get();
  // The button click, the pause key and the back key all end up here, so this one check keeps the
  // pause view closed while the HUD is blanked.
  if (!button || !button->Interactable()) return;
  if (SceneGame* scene = SceneGame::Current()) scene->InitPauseView();
}

void ViewGame::OnBack() { OnPauseClick(); }

void ViewGame::OnclickQuick() { MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Ready); }

void ViewGame::OnClickBack() {
  engine::Destroy(GetNode());
  // The payload is built as a std::string on purpose: a bare literal would be stored in the
  // std::any as a const char*, and a listener casting to std::string would not find it.
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("map")));
}

void ViewGame::OnVideoSuccess() {
  engine::Node* parent = GetNode()->Parent();
  // The reward card goes above the HUD, so the HUD's buttons cannot be pressed through it.
  engine::Node* panel = engine::Resources::Instantiate(engine::Resources::Load("prefab/ui/earnPanel"), parent);
  // Being the last sibling puts the card over everything else under that parent, including a ring
  // that was moved there during a draw.
  if (panel) panel->SetAsLastSibling();
}

}  // namespace tallowfen
