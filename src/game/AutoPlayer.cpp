#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <fmt/format.h>

#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "core/MsgDefine.h"
#include "game/OnScreen.h"
#include "gameplay/GameConfig.h"
#include "scene/RoundWatch.h"
#include "scene/ShotRules.h"
#include "targets/ColorSwitch.h"
#include "targets/Gift.h"

namespace tallowfen {
namespace {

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

}  // namespace

void AutoPlayer::Awake() {
  subs_.Add(MsgDefine::Msg_Ready, this, &AutoPlayer::OnReady);
  if (!report) report = [](const std::string&) {};
  duel_.report = report;
  duel_.rematch = playTestDuel;
  shop_.report = report;
  shop_.enabled = !playTestDuel;
}

int AutoPlayer::NextLevelToPlay() {
  // The furthest level opened, in the last chapter opened (a play-test may have opened levels
  // out of turn, so it is not their count: the walk only heads for a level whose button answers).
  const ChapterData* last = nullptr;
  for (const auto& [number, chapter] : UserData::GetInstance().userData.Chapters)
    if (!chapter.Levels.empty()) last = &chapter;
  if (!last) return 1;
  const auto& [furthest, record] = *last->Levels.rbegin();
  const bool chapterDone = furthest == last->Chapter * GameConfig::LevelNum && record.Star > 0;
  if (chapterDone && last->Chapter < 4) {
    // The next chapter opens on stars: the first ordinary level short of three is played again.
    for (const auto& [id, level] : last->Levels) {
      const bool bonus = id % 5 == 0 && id % GameConfig::LevelNum != 0;  // no stars to win there
      if (!bonus && level.Star < 3) return id;
    }
  }
  return furthest;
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
  const RoundWatch* watch = RoundWatch::Current();
  if (!watch) return;
  if (phase_ == Phase::Drawing) {
    Steer(*watch);
    return;
  }
  NoteRoundEnd(*watch);
  // The screens first, the way a player answers what is in front of them: a duel's menus and
  // result (and the way to a duel when one is due), the way to the shop and through it when the
  // next level wants a longer bow, the round's panels, then the start screen, the map and the
  // stage card.
  const int level = NextLevelToPlay();
  const bool screen = duel_.Step(*watch, dt) || shop_.Step(*watch, level, dt) || panels_.Step(*watch, dt) ||
                      menus_.Step(*watch, level, dt);
  // A press takes a frame or two to be answered (the view it leads to, the card it closes):
  // no shot begins under it.
  const int presses = duel_.Presses() + shop_.Presses() + panels_.Presses() + menus_.Presses();
  if (presses != presses_) {
    presses_ = presses;
    wait_ = std::max(wait_, 0.5f);
  }
  if (screen || wait_ > 0.0f || !watch->Built()) return;
  GameConfig& round = GameConfig::GetInstance();
  if (!watch->InShootingView()) {
    if (watch->MayEnter()) {
      Tap(Screen() * 0.5f);
      wait_ = 0.5f;
    }
    return;
  }
  // Duels take their turns here too: the player shoots on its own turn and waits out the
  // opponent's. (What is particular to a duel, its menus and banners, goes in before this.)
  const bool myTurn = round.GameMode == GameConfig::SingleMode || AutoDuel::PlayersTurn(*watch);
  if (watch->MayShoot() && !watch->Drawing() && myTurn && round.CanShoot()) BeginShot(*watch);
}

void AutoPlayer::NoteRoundEnd(const RoundWatch& watch) {
  const bool won = watch.Shown(Screen::Win) != nullptr;
  if (!won && !watch.Shown(Screen::Lose)) {
    roundReported_ = false;
    return;
  }
  if (roundReported_) return;
  roundReported_ = true;
  ++rounds_;
  const GameConfig& round = GameConfig::GetInstance();
  const int score = watch.LastScore();
  report(fmt::format("round {}: level {} {}, score {}, stars {}, coins {}", rounds_, round.config.id,
                     won ? "won" : "lost", score, won ? round.CurData.Star : 0, won ? round.Coin : 0));
  duel_.AfterRound(rounds_);
}

void AutoPlayer::BeginShot(const RoundWatch&) {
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
  tracking_ = false;
}

void AutoPlayer::Steer(const RoundWatch& watch) {
  const float dt = engine::Runtime::Current().GetTime().UnscaledDeltaTime();
  held_ += dt;
  GameConfig& round = GameConfig::GetInstance();
  engine::Node* centreNode = round.JianBaCenter.Get();
  engine::Node* cameraNode = watch.ShootingCamera();
  engine::Camera* camera = cameraNode ? cameraNode->GetComponent<engine::Camera>() : nullptr;
  // The press has not reached the scene yet, or the draw was taken away (a panel, a time-out,
  // the round itself gone with a view change).
  if ((held_ > 0.1f && !watch.Drawing()) || !watch.Built()) {
    In().PointerUp(0, finger_);
    phase_ = Phase::Idle;
    wait_ = 0.5f;
    return;
  }
  if (!watch.Drawing() || !centreNode || !camera) return;
  const glm::vec3 now = watch.SightPoint();
  glm::vec3 mark = Mark(watch, *centreNode) + glm::vec3(aimError_, 0.0f);
  mark.x -= shot_rules::WindShift();  // the wind carries the shot: aim upwind of the mark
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
  const glm::vec2 sightOnScreen(camera->WorldToScreenPoint(now));
  const glm::vec2 markOnScreen(camera->WorldToScreenPoint(mark));
  const glm::vec2 e = markOnScreen - sightOnScreen;
  const float halfView = glm::radians(std::max(camera->fieldOfView, 1.0f)) * 0.5f;
  const float pixelsPerDegree = screen.y * 0.5f / std::tan(halfView) * std::numbers::pi_v<float> / 180.0f;
  const float degreesPerSecondPerPixel = shot_rules::AimRate(1.0f, std::max(round.handSpeed, 1));
  const float gain = pixelsPerDegree * degreesPerSecondPerPixel;  // pixels per second per pixel of drag
  // A steady archer also watches how the sight drifts with the breath and how the target moves,
  // and leads both: what moved the sight last frame besides the finger is the sway.
  glm::vec2 lead(0.0f);
  if (tracking_ && dt > 0.0f)
    lead = (markOnScreen - lastMark_) / dt - ((sightOnScreen - lastSight_) / dt - lastTurn_);
  glm::vec2 d = (e / kSteerTime + lead) / gain;
  const float most = screen.y * 0.3f;
  if (glm::length(d) > most) d *= most / glm::length(d);
  finger_ = watch.Anchor() + d;
  finger_ = glm::clamp(finger_, glm::vec2(1.0f), screen - glm::vec2(1.0f));
  In().PointerMove(0, finger_);
  lastSight_ = sightOnScreen;
  lastMark_ = markOnScreen;
  lastTurn_ = (finger_ - watch.Anchor()) * gain;
  tracking_ = true;
}

glm::vec3 AutoPlayer::Mark(const RoundWatch& watch, engine::Node& centre) {
  if (!GameConfig::GetInstance().IsSpLevel()) return centre.Position();
  // The rack: a box still standing, of the colour on show when there is one.
  engine::Node* rack = watch.Target();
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
  const RoundWatch* watch = RoundWatch::Current();
  const std::string where = watch && watch->Tutorial() ? std::string("tutorial") : AutoDuel::Where();
  // A duel counts shots, not arrows.
  const std::string left = AutoDuel::InDuel() ? fmt::format("shots left {}", round.HitNum)
                                              : fmt::format("arrows left {}", round.ArrowNum);
  report(fmt::format("shot {}: {}, {}, wind {:.1f}, {}", shots_, where, what, windAtRelease_, left));
  wait_ = 0.6f;
}

}  // namespace tallowfen
