/*
 * Keeps a duel's HUD in step with the round through message handlers and two per-frame counts.
 * Configure stores node references, Awake resolves them to widgets and subscribes the handlers,
 * and Start takes the shoot camera and fills in the first values. Handlers read the turn and the
 * totals from GameConfig, so the round's state has to be current when a message is sent. Update
 * drains the draw ring, while LateUpdate runs the shot timer and, when the player lets it run out,
 * has a miss booked. The hooks in Scene() cancel a draw, tell whether the shot is gone and locate
 * the sight.
 */
#include "pvp/GamePanelPvp.h"

#include <algorithm>
#include <any>
#include <optional>
#include <string>

#include "camera/FollowTarget.h"
#include "camera/ShotScene.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameConfig.h"
#include "hud/ItemBar.h"
#include "hud/UiHooks.h"
#include "scene/Breath.h"
#include "scene/RoundWatch.h"
#include "scene/SceneGame.h"
#include "scene/Wind.h"

namespace tallowfen {

namespace {

constexpr engine::Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

// A payload that is empty or not a bool reads as false, so such a message switches things off.
bool Flag(const std::any& data) {
  const bool* b = std::any_cast<bool>(&data);
  return b && *b;
}

bool PlayersTurn() { return GameConfig::GetInstance().turn == 1; }

void PlayerTimedOut() {
  SceneGame* scene = SceneGame::Current();
  if (!scene) return;
  scene->timeOut = true;  // the frame loop calls off a draw in progress
  scene->canOp = false;   // and no new one starts before the next turn
  if (engine::Node* hand = scene->handRoot.Get()) hand->SetActive(false);
}

// canOp being off stands for a released shot. PlayerTimedOut switches it off as well, so this
// answer tells the two apart only before the time-out hook has run.
bool PlayerShotReleased() {
  const SceneGame* scene = SceneGame::Current();
  return scene && !scene->canOp;
}

std::optional<glm::vec3> PlayerSight() {
  const SceneGame* scene = SceneGame::Current();
  const Breath* hand = scene ? scene->hand.Get() : nullptr;
  if (!hand) return std::nullopt;
  return hand->GetZhunxingPos();
}

struct DuelSceneSlot {
  GamePanelPvp::DuelScene hooks{PlayerTimedOut, PlayerShotReleased, PlayerSight};
};

}  // namespace

GamePanelPvp::DuelScene& GamePanelPvp::Scene() { return engine::Runtime::Current().Global<DuelSceneSlot>().hooks; }

// Negative values show with the sign turned: 7 gives "7", -5 gives "+5".
std::string GamePanelPvp::HitResultText(int value) {
  if (value > 0) return std::to_string(value);
  if (value < 0) return "+" + std::to_string(-value);
  return "Miss";
}

void GamePanelPvp::Configure(const engine::TemplateSettings& settings) {
  // Two nodes differ by case alone: timeobj is the ring of drawing time, TimeObj the display of
  // the shot timer.
  timeCircleNode_ = settings.NodeRef("timeCircle");
  timeobj = settings.NodeRef("timeobj");
  timeFillNode_ = settings.NodeRef("timeFill");
  perfectNode_ = settings.NodeRef("perfect");
  resultNode_ = settings.NodeRef("resultTxt");
  WindBg = settings.NodeRef("WindBg");
  BuffPanel = settings.NodeRef("BuffPanel");
  youBullNode_ = settings.NodeRef("YouBullTxt");
  playerBullNode_ = settings.NodeRef("PlayerBullTxt");
  nameNode_ = settings.NodeRef("PlayerName");
  const auto you = settings.NodeRefs("YouScoreTxt");
  const auto them = settings.NodeRefs("PlayerScoreTxt");
  for (std::size_t i = 0; i < 5; ++i) {
    if (i < you.size()) youSlots_[i] = you[i];
    if (i < them.size()) playerSlots_[i] = them[i];
  }
  TurnTxt = settings.NodeRef("TurnTxt");
  TimeObj = settings.NodeRef("TimeObj");
  timeTxtNode_ = settings.NodeRef("timeTxt");
}

void GamePanelPvp::Awake() {
  timeCircle = ui::Widget<engine::RectTransform>(timeCircleNode_);
  timeFill = ui::Widget<engine::Image>(timeFillNode_);
  perfect = ui::Widget<engine::Image>(perfectNode_);
  resultTxt = ui::Widget<engine::Text>(resultNode_);
  YouBullTxt = ui::Widget<engine::Text>(youBullNode_);
  PlayerBullTxt = ui::Widget<engine::Text>(playerBullNode_);
  PlayerName = ui::Widget<engine::Text>(nameNode_);
  timeTxt = ui::Widget<engine::Text>(timeTxtNode_);
  for (std::size_t i = 0; i < 5; ++i) {
    YouScoreTxt[i] = ui::Widget<engine::Text>(youSlots_[i]);
    PlayerScoreTxt[i] = ui::Widget<engine::Text>(playerSlots_[i]);
  }
  itemBar = GetComponent<ItemBar>();
  subscriptions_.Add(MsgDefine::Msg_EnableBlank, this, &GamePanelPvp::EnableItemBlank);
  subscriptions_.Add(MsgDefine::Msg_HitNum, this, &GamePanelPvp::UpdateHitNum);
  subscriptions_.Add(MsgDefine::Msg_BullNum, this, &GamePanelPvp::UpdateBullNum);
  subscriptions_.Add(MsgDefine::Msg_EnableCircle, this, &GamePanelPvp::EnableTimeCircle);
  subscriptions_.Add(MsgDefine::Msg_GameUIRefresh, this, &GamePanelPvp::RefreshUI);
  subscriptions_.Add(MsgDefine::Msg_JianbaPerfect, this, &GamePanelPvp::OnJianbaPerfect);
  subscriptions_.Add(MsgDefine::Msg_HitResult, this, &GamePanelPvp::OnHitResult);
  subscriptions_.Add(MsgDefine::Msg_ChangeWind, this, &GamePanelPvp::OnWindChange);
  subscriptions_.Add(MsgDefine::Msg_EnableBuff, this, &GamePanelPvp::EnableBuff);
  subscriptions_.Add(MsgDefine::Msg_VideoSuccess, this, &GamePanelPvp::OnVideoSuccess);
  subscriptions_.Add(MsgDefine::Msg_Retry, this, &GamePanelPvp::ResetUI);
  subscriptions_.Add(MsgDefine::Msg_EnableTimePvp, this, &GamePanelPvp::EnableTimeObj);
  ui::Show(TimeObj, false);
  ui::Show(timeobj, false);
  // Hidden through alpha, not by deactivating: the handlers later set full white and fade back to
  // clear.
  if (engine::Image* p = perfect.Get()) p->color = kClearWhite;
  if (engine::Text* t = resultTxt.Get()) t->color = kClearWhite;
}

void GamePanelPvp::Start() {
  const glm::vec2 screen = engine::CurrentScreenSize();
  w = screen.x * 0.5f;
  h = screen.y * 0.5f;
  TakeShootCamera();
  ResetUI();
  backKey_.Enter(*this);
  // No level start is reported: a duel is no single-player level.
}

void GamePanelPvp::OnDestroy() {
  // The ring may have been lifted above the HUD; it goes with the HUD.
  if (engine::Node* ring = timeobj.Get())
    if (ring->Parent() != GetNode() && !ring->IsChildOf(GetNode())) engine::Destroy(ring);
}

void GamePanelPvp::TakeShootCamera() {
  if (ShotScene* scene = ShotScene::Current())
    if (engine::Node* camera = scene->GetShootCamera()) shoot = camera->GetComponent<engine::Camera>();
}

// Runs from Start and again on Msg_Retry, so a repeated match begins with blank score rows. It
// also reactivates the timeCircle node, without which Update skips the ring.
void GamePanelPvp::ResetUI() {
  UpdateBullNum();
  for (std::size_t i = 0; i < 5; ++i) {
    ui::SetText(YouScoreTxt[i], NoScore);
    ui::SetText(PlayerScoreTxt[i], NoScore);
  }
  if (engine::RectTransform* ring = timeCircle.Get()) ring->GetNode()->SetActive(true);
  RefreshUI();
}

void GamePanelPvp::UpdateBullNum() {
  const GameConfig& round = GameConfig::GetInstance();
  ui::SetText(YouBullTxt, std::to_string(round.TotalBull));
  ui::SetText(PlayerBullTxt, std::to_string(round.TotalBullPlayer1));
}

void GamePanelPvp::RefreshUI() {
  ui::SetText(PlayerName, GameConfig::GetInstance().PlayerId);
  if (ItemBar* bar = itemBar.Get()) bar->RefreshUI();
}

void GamePanelPvp::EnableItemBlank(const std::any& data) {
  if (ItemBar* bar = itemBar.Get()) bar->EnableItems(Flag(data));
}

void GamePanelPvp::EnableBuff(const std::any& data) { ui::Show(BuffPanel, Flag(data)); }

// The turn decides whose row is written, so the message has to arrive before the turn passes on.
// The row takes the raw number, 0 for a miss, while the large text goes through HitResultText.
void GamePanelPvp::OnHitResult(const std::any& data) {
  const int* value = std::any_cast<int>(&data);
  if (!value) return;
  const GameConfig& round = GameConfig::GetInstance();
  const bool mine = round.turn == 1;
  // The slot rises as the count falls: 4 selects slot 0 and 0 selects slot 4. The clamp keeps
  // other counts inside the array, so 5 also lands in slot 0.
  const int slot = std::clamp(4 - (mine ? round.HitNum : round.HitNumPlayer1), 0, 4);
  ui::SetText((mine ? YouScoreTxt : PlayerScoreTxt)[static_cast<std::size_t>(slot)], std::to_string(*value));
  if (*value > 10) return;  // a bull's-eye shows its banner instead
  engine::Text* text = resultTxt.Get();
  if (!text) return;
  text->text = HitResultText(*value);
  text->color = kOpaqueWhite;
  // Without this, the sequence of the previous result could fade out the new one before its 1.5
  // seconds are over.
  if (resultSeq_) resultSeq_->Kill();
  auto seq = engine::Sequence::Create();
  seq->AppendInterval(1.5f).Append(engine::Tweens::Color(text, kClearWhite, 1.0f)).SetTarget(GetNode());
  resultSeq_ = seq;
}

// The banner starts over JianBaCenter as the shoot camera sees it, or at (0, 200) when the camera,
// the centre or a canvas is missing. It then rises by 500 while fading over the same 0.8 seconds.
void GamePanelPvp::OnJianbaPerfect() {
  engine::Image* banner = perfect.Get();
  engine::Camera* camera = shoot.Get();
  engine::Node* centre = GameConfig::GetInstance().JianBaCenter.Get();
  if (!banner) return;
  engine::RectTransform* rect = banner->Rect();
  glm::vec2 p(0.0f, 200.0f);
  if (camera && centre)
    if (engine::Canvas* canvas = FindCanvas()) p = canvas->ScreenToCanvas(glm::vec2(camera->WorldToScreenPoint(centre->Position())));
  if (rect) rect->SetAnchoredPosition(p);
  banner->color = kOpaqueWhite;
  if (perfectSeq_) perfectSeq_->Kill();
  auto seq = engine::Sequence::Create();
  if (rect) seq->Append(engine::Tweens::AnchorPos(rect, p + glm::vec2(0.0f, 500.0f), 0.8f));
  seq->Join(engine::Tweens::Color(banner, kClearWhite, 0.8f)).SetTarget(GetNode());
  perfectSeq_ = seq;
}

void GamePanelPvp::OnWindChange() {
  engine::Node* bg = WindBg.Get();
  if (!bg) return;
  if (GameConfig::GetInstance().pvpConfig.WindMax <= 0.0) {
    bg->SetActive(false);
    return;
  }
  bg->SetActive(true);
  if (auto* anim = bg->GetComponent<engine::Animator>()) anim->Play("pvpwind", 0.0f);
  if (auto* wind = bg->GetComponent<Wind>()) wind->FreshWind();
}

// Off the player's turn the ring is hidden whatever the payload says. Switching it on refills it,
// restarts the count at SelfRelease and moves it to the end of the HUD's parent; switching it off
// puts it back under the timeCircle node.
void GamePanelPvp::EnableTimeCircle(const std::any& data) {
  engine::Node* ring = timeobj.Get();
  if (!ring) return;
  if (!PlayersTurn()) {
    ring->SetActive(false);
    return;
  }
  const bool on = Flag(data);
  ring->SetActive(on);
  time = shot_rules::SelfRelease;
  if (on) {
    if (engine::Image* fill = timeFill.Get()) {
      fill->fillAmount = 1.0f;
      fill->color = engine::Color(79.0f / 255.0f, 244.0f / 255.0f, 14.0f / 255.0f, 1.0f);
    }
    // Above the HUD while drawing.
    if (engine::Node* host = GetNode()->Parent()) {
      ring->SetParent(host, false);
      ring->SetAsLastSibling();
    }
    FollowSight();
  } else if (ring->Parent() != timeCircle.Get()->GetNode()) {
    ring->SetParent(timeCircle.Get()->GetNode(), false);
  }
}

void GamePanelPvp::Update() {
  engine::Node* ring = timeobj.Get();
  engine::RectTransform* circle = timeCircle.Get();
  // A lifted ring is no longer below timeCircle, so hiding timeCircle does not hide it; that
  // node's flag is therefore tested separately.
  if (!ring || !ring->ActiveSelf() || !circle || !circle->GetNode()->ActiveSelf()) return;
  // The ring stands for the scene's self-release, as in a single-player round: it follows the
  // scene's own drawing time, which counts only while the bow is drawn.
  if (const RoundWatch* watch = RoundWatch::Current())
    time = watch->DrawTimeLeft();
  else
    time -= engine::Runtime::Current().GetTime().DeltaTime();
  // The colour runs from (79, 244, 14) at full time to (246, 2, 2) at none. With half the time
  // left, f and t are both 0.5, the fill is half and the colour is (162.5, 123, 8).
  const float f = std::clamp(time / shot_rules::SelfRelease, 0.0f, 1.0f);
  const float t = 1.0f - f;
  if (engine::Image* fill = timeFill.Get()) {
    fill->fillAmount = f;
    fill->color = engine::Color((167.0f * t + 79.0f) / 255.0f, (244.0f - 242.0f * t) / 255.0f, (14.0f - 12.0f * t) / 255.0f, 1.0f);
  }
  FollowSight();
}

// Projects the sight's world position to the screen and then into canvas coordinates. If one link
// is missing, such as the hand or the camera, the ring keeps its last position.
void GamePanelPvp::FollowSight() {
  engine::Node* ring = timeobj.Get();
  engine::Camera* camera = shoot.Get();
  if (!ring || !camera || !Scene().SightPoint) return;
  const std::optional<glm::vec3> sight = Scene().SightPoint();
  engine::Canvas* canvas = FindCanvas();
  auto* rect = ring->GetComponent<engine::RectTransform>();
  if (!sight || !canvas || !rect) return;
  rect->SetAnchoredPosition(canvas->ScreenToCanvas(glm::vec2(camera->WorldToScreenPoint(*sight))));
}

// Starts at the HUD's own node and climbs, so the nearest canvas wins; null when none is found up
// to the root.
engine::Canvas* GamePanelPvp::FindCanvas() const {
  for (engine::Node* n = GetNode(); n; n = n->Parent())
    if (auto* canvas = n->GetComponent<engine::Canvas>()) return canvas;
  return nullptr;
}

void GamePanelPvp::EnableTimeObj(const std::any& data) {
  startCount = Flag(data);
  timeCounter = limiteTime;
  ui::Show(TimeObj, startCount);
  if (startCount) {
    ui::SetText(timeTxt, std::to_string(static_cast<int>(limiteTime)));
    // Whatever a time-out hid, the next turn shows the draw ring again.
    if (engine::RectTransform* circle = timeCircle.Get()) circle->GetNode()->SetActive(true);
  }
}

void GamePanelPvp::LateUpdate() {
  if (!startCount || timeCounter <= 0.0f) return;
  timeCounter -= engine::Runtime::Current().GetTime().DeltaTime();
  if (timeCounter > 0.0f) {
    // The cast drops the fraction: 19.98 shows as 19, and during the last second the display reads
    // 0 though time remains.
    ui::SetText(timeTxt, std::to_string(static_cast<int>(timeCounter)));
    return;
  }
  TimeRunOut();
}

void GamePanelPvp::TimeRunOut() {
  // The count is closed before the hooks and messages below run: should a listener send
  // Msg_EnableTimePvp, a reset after it would wipe out the newly started count.
  timeCounter = 0.0f;
  startCount = false;
  ui::SetText(timeTxt, "0");
  ui::Show(TimeObj, false);
  if (engine::Node* ring = timeobj.Get()) ring->SetActive(false);
  // The opponent always shoots in time; and a shot released in this very frame stands.
  if (!PlayersTurn() || (Scene().ShotReleased && Scene().ShotReleased())) return;
  // Has to follow the ShotReleased test, since the default hook clears canOp and would make the
  // shot look released.
  if (Scene().TimeOut) Scene().TimeOut();
  GameConfig& round = GameConfig::GetInstance();
  round.ShootPlayer0();
  if (ShotScene* scene = ShotScene::Current())
    if (engine::Node* camera = scene->GetShootCamera())
      if (auto* follow = camera->GetComponent<FollowTarget>()) follow->StopAndMove();
  // The timed-out shot counts as value 0. The messages go out last, so their listeners run after
  // both round calls.
  round.OneShootResultPlayer0(0);
  MSGCenter& center = MSGCenter::GetInstance();
  center.RunListener(MsgDefine::Msg_EnableJianbaMove, std::any(true));
  center.RunListener(MsgDefine::Msg_DestroyLastArrow);
}

// The panel is added beside the HUD under the same parent. The HUD then moves to the end of the
// siblings, after the new panel, even when the prefab did not load.
void GamePanelPvp::OnVideoSuccess() {
  engine::Node* host = GetNode()->Parent();
  if (!host) return;
  if (engine::ResourcePtr earn = engine::Resources::Load("prefab/ui/earnPanel")) engine::Resources::Instantiate(earn, host);
  GetNode()->SetAsLastSibling();
}

}  // namespace tallowfen
