#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <fmt/format.h>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "hud/ItemBar.h"
#include "menus/BowRangePanel.h"
#include "scene/LevelStart.h"
#include "scene/SceneGame.h"
#include "targets/ColorSwitch.h"
#include "targets/Gift.h"

namespace tallowfen {
namespace {

// Seconds the player looks at a panel before pressing its button.
constexpr float kReadPanel = 1.2f;
// How quickly the sight is brought onto the mark (seconds of the turn's time constant).
constexpr float kSteerTime = 0.25f;
// Close enough, in units on the face, and for how long, before letting go.
constexpr float kOnMark = 0.012f;
constexpr float kSteadyFor = 0.15f;
constexpr float kMinDraw = 0.8f;
constexpr float kMaxDraw = 6.0f;
// The widest miss of the mark a skill of 0 accepts.
constexpr float kWidestError = 0.5f;

engine::Input& In() { return engine::Runtime::Current().GetInput(); }

void Send(const char* id, std::any data = {}) { MSGCenter::GetInstance().RunListener(id, std::move(data)); }

// A panel of the given template name under the UI root, if one is up.
engine::Node* PanelNamed(const SceneGame& scene, std::string_view name) {
  engine::Node* ui = scene.UIRoot.Get();
  if (!ui) return nullptr;
  for (engine::Node* child : ui->Children())
    if (child->Name() == name && child->ActiveInHierarchy() && !child->IsDestroyed()) return child;
  return nullptr;
}

engine::Node* Shown(const engine::Handle<engine::Node>& node) {
  engine::Node* n = node.Get();
  return n && n->ActiveInHierarchy() && !n->IsDestroyed() ? n : nullptr;
}

}  // namespace

void AutoPlayer::Awake() {
  subs_.Add(MsgDefine::Msg_Ready, this, &AutoPlayer::OnReady);
  if (!report) report = [](const std::string&) {};
}

void AutoPlayer::Start() {
  // Straight into the next level to play; the first-play tutorial is a person's to take.
  SceneGame* scene = SceneGame::Current();
  if (scene && scene->StartLevel == 0) scene->StartLevel = NextLevelToPlay();
}

int AutoPlayer::NextLevelToPlay() {
  const UserData& user = UserData::GetInstance();
  int chapter = 1;
  while (user.IsChapterUnlock(chapter + 1)) ++chapter;
  const int opened = std::max(user.GetUnlockLevelNum(chapter), 1);
  return (chapter - 1) * GameConfig::LevelNum + std::min(opened, GameConfig::LevelNum);
}

glm::vec2 AutoPlayer::Screen() const {
  const auto& rt = engine::Runtime::Current();
  return glm::vec2(static_cast<float>(rt.ScreenWidth()), static_cast<float>(rt.ScreenHeight()));
}

void AutoPlayer::Tap(glm::vec2 at) {
  In().PointerDown(0, at);
  In().PointerUp(0, at);  // the input holds the release for the next frame
}

void AutoPlayer::Update() {
  const float dt = engine::Runtime::Current().GetTime().UnscaledDeltaTime();
  if (wait_ > 0.0f) wait_ -= dt;
  SceneGame* scene = SceneGame::Current();
  if (!scene) return;
  if (phase_ == Phase::Drawing) {
    Steer(*scene);
    return;
  }
  if (HandlePanels(*scene) || wait_ > 0.0f || !scene->isInitedGame) return;
  GameConfig& round = GameConfig::GetInstance();
  if (!scene->ruchang) {
    if (scene->canRuchang) {
      Tap(Screen() * 0.5f);
      wait_ = 0.5f;
    }
    return;
  }
  const bool myTurn = round.GameMode == GameConfig::SingleMode || round.turn == 1;
  if (scene->canOp && !scene->validTouch && myTurn && round.CanShoot()) BeginShot(*scene);
}

bool AutoPlayer::HandlePanels(SceneGame& scene) {
  engine::Node* end = Shown(scene.winPanel);
  const bool won = end != nullptr;
  if (!end) end = Shown(scene.losePanel);
  engine::Node* rate = PanelNamed(scene, "ratePanel");
  engine::Node* revive = PanelNamed(scene, "revivePanel");
  engine::Node* pvpOver = PanelNamed(scene, "pvpOverPanel");
  engine::Node* info = Shown(scene.stageInfoPanel);
  engine::Node* bowRange = PanelNamed(scene, "bowRangePanel");
  // An item tutorial holds the round until its item is tapped.
  ItemBar* bar = nullptr;
  if (engine::Node* hud = Shown(scene.gamePanel)) bar = hud->GetComponentInChildren<ItemBar>(true);
  engine::Node* guide = bar ? bar->GuideOverlay() : nullptr;
  if (guide && (!guide->ActiveInHierarchy() || guide->IsDestroyed())) guide = nullptr;
  if (guide && !end && !rate && !revive && !pvpOver && !info && !bowRange) {
    if (wait_ > 0.0f) return true;
    if (bar->GuideMode() == 1)
      bar->OnClickMiaozhun();
    else
      bar->OnOutWindClick();
    wait_ = 1.0f;
    return true;
  }
  if (!end && !rate && !revive && !pvpOver && !info && !bowRange) {
    roundReported_ = false;
    return false;
  }
  if (end && !roundReported_) {
    ReportRound(scene, won);
    roundReported_ = true;
    wait_ = kReadPanel;
  }
  if (wait_ > 0.0f) return true;
  wait_ = 0.3f;
  if (bowRange) {
    if (auto* panel = bowRange->GetComponent<BowRangePanel>())
      panel->OnClickClose();
    else
      engine::Destroy(bowRange);
    return true;
  }
  if (info) {
    // The stage information's button: it closes and lets the shooting view begin.
    engine::Destroy(info);
    Send(MsgDefine::Msg_StartAnim);
    return true;
  }
  if (rate) {
    engine::Destroy(rate);
    Send(MsgDefine::Msg_ShowWin);
    return true;
  }
  if (revive) {
    engine::Destroy(revive);
    Send(MsgDefine::Msg_ShowLose);
    return true;
  }
  if (pvpOver) {
    engine::Destroy(pvpOver);
    Send(MsgDefine::Msg_Retry);
    return true;
  }
  engine::Destroy(end);
  roundReported_ = false;
  const GameConfig& round = GameConfig::GetInstance();
  const int next = round.config.id + 1;
  const int chapter = round.config.Chapter;
  if (won && UserData::GetInstance().IsLevelUnlock(chapter, next) && PrepareLevel(next)) {
    Send(MsgDefine::Msg_GoTo, std::any(std::string("game")));
  } else {
    Send(MsgDefine::Msg_Retry);
  }
  wait_ = 1.0f;
  return true;
}

void AutoPlayer::ReportRound(SceneGame&, bool won) {
  ++rounds_;
  const GameConfig& round = GameConfig::GetInstance();
  const int score = won ? round.CurData.Score : round.TotalBull;
  report(fmt::format("round {}: level {} {}, score {}, stars {}, coins {}", rounds_, round.config.id,
                     won ? "won" : "lost", score, won ? round.CurData.Star : 0, won ? round.Coin : 0));
}

void AutoPlayer::BeginShot(SceneGame&) {
  engine::Random& random = engine::Runtime::Current().GetRandom();
  const float reach = (1.0f - std::clamp(skill, 0.0f, 1.0f)) * kWidestError;
  const float r = reach * std::sqrt(random.Value());
  const float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  aimError_ = glm::vec2(r * std::cos(phi), r * std::sin(phi));
  finger_ = glm::vec2(Screen().x * 0.5f, Screen().y * 0.45f);
  In().PointerDown(0, finger_);
  phase_ = Phase::Drawing;
  box_ = nullptr;
  held_ = 0.0f;
  steady_ = 0.0f;
}

void AutoPlayer::Steer(SceneGame& scene) {
  const float dt = engine::Runtime::Current().GetTime().UnscaledDeltaTime();
  held_ += dt;
  GameConfig& round = GameConfig::GetInstance();
  engine::Node* centreNode = round.JianBaCenter.Get();
  engine::Node* cameraNode = scene.ShootCamera.Get();
  engine::Camera* camera = cameraNode ? cameraNode->GetComponent<engine::Camera>() : nullptr;
  // The press has not reached the scene yet, or the draw was taken away (a panel, a time-out).
  if (held_ > 0.1f && !scene.validTouch) {
    In().PointerUp(0, finger_);
    phase_ = Phase::Idle;
    wait_ = 0.5f;
    return;
  }
  if (!scene.validTouch || !centreNode || !camera) return;
  const glm::vec3 now = scene.AimPoint();
  glm::vec3 mark = Mark(scene, *centreNode) + glm::vec3(aimError_, 0.0f);
  mark.x -= SceneGame::WindShift();  // the wind carries the shot: aim upwind of the mark
  mark.z = now.z;
  const float off = glm::length(glm::vec2(mark - now));
  steady_ = off < kOnMark ? steady_ + dt : 0.0f;
  if ((held_ >= kMinDraw && steady_ >= kSteadyFor) || held_ >= kMaxDraw) {
    In().PointerUp(0, finger_);
    windAtRelease_ = round.Wind;
    totalAtRelease_ = round.TotalBull;
    released_ = true;
    phase_ = Phase::Idle;
    wait_ = 0.3f;
    return;
  }
  // The drag turns the aim at a rate proportional to the finger's distance from the anchor:
  // a finger offset proportional to the error on screen closes it in about kSteerTime.
  const glm::vec2 screen = Screen();
  const glm::vec2 e = glm::vec2(camera->WorldToScreenPoint(mark)) - glm::vec2(camera->WorldToScreenPoint(now));
  const float pixelsPerDegree = screen.y / std::max(camera->fieldOfView, 1.0f);
  const float degreesPerSecondPerPixel = 1.5f * static_cast<float>(std::max(round.handSpeed, 1)) * 0.0006f;
  glm::vec2 d = e / (pixelsPerDegree * kSteerTime * degreesPerSecondPerPixel);
  const float most = screen.y * 0.3f;
  if (glm::length(d) > most) d *= most / glm::length(d);
  finger_ = scene.curTouchPos + d;
  finger_ = glm::clamp(finger_, glm::vec2(1.0f), screen - glm::vec2(1.0f));
  In().PointerMove(0, finger_);
}

glm::vec3 AutoPlayer::Mark(SceneGame& scene, engine::Node& centre) {
  if (!GameConfig::GetInstance().IsSpLevel()) return centre.Position();
  // The rack: a box still standing, of the colour on show when there is one.
  engine::Node* rack = scene.JianBa.Get();
  Gift* pick = box_.Get();
  if (!pick || pick->isDie || !pick->GetNode()->ActiveInHierarchy()) {
    pick = nullptr;
    std::vector<Gift*> standing;
    if (rack)
      for (Gift* g : rack->GetComponentsInChildren<Gift>())
        if (!g->isDie) standing.push_back(g);
    for (Gift* g : standing)
      if (g->score == ColorSwitch::curColor()) pick = g;
    if (!pick && !standing.empty())
      pick = standing[static_cast<std::size_t>(engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(standing.size())))];
    box_ = pick;
  }
  return pick ? pick->GetNode()->Position() : centre.Position();
}

void AutoPlayer::OnReady() {
  if (!released_) return;
  released_ = false;
  ++shots_;
  const GameConfig& round = GameConfig::GetInstance();
  const std::string what = round.IsSpLevel() ? fmt::format("box +{}", round.TotalBull - totalAtRelease_)
                                             : fmt::format("ring {}", round.CurBull);
  report(fmt::format("shot {}: level {}, {}, wind {:.1f}, arrows left {}", shots_, round.config.id, what,
                     windAtRelease_, round.ArrowNum));
  wait_ = 0.6f;
}

}  // namespace tallowfen
