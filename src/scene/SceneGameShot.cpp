// The shot: the wind of each shot, the aim point, the release, the next shot, the end of the
// round and the PVP turns.
#include <algorithm>
#include <any>

#include "camera/FollowTarget.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Physics.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "gameplay/GameConfig.h"
#include "platform/SDKManager.h"
#include "scene/Breath.h"
#include "scene/SceneGame.h"
#include "scene/ShotRules.h"

namespace tallowfen {
namespace {

// How far the aiming ray reaches.
constexpr float kAimReach = 100.0f;

void Send(const char* id, std::any data = {}) { MSGCenter::GetInstance().RunListener(id, std::move(data)); }

FollowTarget* ArrowCamera(const engine::Handle<engine::Node>& camera) {
  engine::Node* node = camera.Get();
  return node ? node->GetComponent<FollowTarget>() : nullptr;
}

// Back at rest for the next shot: straight, swaying gently, idle.
void RestHand(Breath* hand) {
  if (!hand) return;
  hand->ResetAngle();
  hand->Ctrl(false);
  hand->Idle();
}

}  // namespace

void SceneGame::StartManAnimate() { canRuchang = true; }

void SceneGame::CalWind() {
  GameConfig& round = GameConfig::GetInstance();
  const bool single = round.GameMode == GameConfig::SingleMode;
  const float wmin = static_cast<float>(single ? round.config.WindMin : round.pvpConfig.WindMin);
  const float wmax = static_cast<float>(single ? round.config.WindMax : round.pvpConfig.WindMax);
  engine::Random& random = engine::Runtime::Current().GetRandom();
  const float low = std::min(wmin + 0.1f, 5.0f);
  // A range that is upside down (a windless level: wmax 0) means no more wind than wmax.
  const float w = wmax < low ? wmax : random.Range(low, wmax);
  round.Wind = std::clamp(w, 0.0f, 5.0f);
  round.WindDir = random.Range(0, 2);
  Send(MsgDefine::Msg_ChangeWind);
}

glm::vec3 SceneGame::AimPoint() {
  // The backdrop stands in the face's plane, where the target is now.
  PlaceWater();
  return SightPoint();
}

glm::vec3 SceneGame::SightPoint() const {
  engine::Node* camera = ShootCamera.Get();
  const Breath* h = hand.Get();
  if (!camera) return glm::vec3(0.0f);
  const glm::vec3 origin = camera->Position();
  glm::vec3 dir = h ? h->GetZhunxingPos() - origin : camera->Forward();
  if (glm::dot(dir, dir) < 1e-12f) dir = camera->Forward();
  dir = glm::normalize(dir);
  const std::uint32_t mask = engine::LayerMask::GetMask({"Water"});
  if (auto hit = engine::Physics::Current().Raycast(origin, dir, kAimReach, mask)) return hit->point;
  // Nothing hit: the shot still goes, towards the ray's far end, and misses.
  return origin + dir * kAimReach;
}

void SceneGame::SendDir() {
  glm::vec3 p = AimPoint();
  p.x += shot_rules::WindShift();
  Send(MsgDefine::Msg_HitPos, std::any(p));
}

engine::Routine SceneGame::Shoot() {
  GameConfig& round = GameConfig::GetInstance();
  Send(MsgDefine::Msg_EnableTimePvp, std::any(false));
  round.Shoot();
  if (Breath* h = hand.Get()) h->Shoot();
  canOp = false;
  ++shotCount_;
  // The arrow camera takes over the field of view from here.
  StopZoom(false);
  Send(MsgDefine::Msg_EnableJianbaMove, std::any(false));
  co_await engine::WaitSeconds(0.08);
  Send(MsgDefine::Msg_Shoot);
}

void SceneGame::OnReady() {
  FollowTarget* camera = ArrowCamera(ShootCamera);
  if (camera) camera->StopLook();
  if (CurView() != "game") return;
  // A close-up leaves the game at 0.9: every later timer would run slow.
  engine::Runtime::Current().GetTime().SetTimeScale(1.0f);
  GameConfig& round = GameConfig::GetInstance();
  if (round.GameMode != GameConfig::SingleMode) {
    OnReadyPVP();
    return;
  }
  if (camera) camera->ResetPos();
  RestHand(hand.Get());
  if (round.config.JianbaMode == 4) SetJianBaAnim();
  SetArrow();
  canOp = true;
  if (round.CanShoot()) {
    Send(MsgDefine::Msg_EnableBlank, std::any(true));
    CalWind();
    return;
  }
  EndRound();
}

void SceneGame::EndRound() {
  GameConfig& round = GameConfig::GetInstance();
  engine::Preferences& prefs = engine::Runtime::Current().Prefs();
  ++roundCount_;
  // The rating prompt: never rated, and a first win from level 5 on, or every fifth win after.
  auto rate = [&] {
    if (prefs.GetInt("rate", 0) != 0) return false;
    const int winfive = prefs.GetInt("winfive", 0);
    return (winfive == 0 && round.config.id >= 5) || (winfive == 1 && SDKManager::winNUm() % 5 == 0);
  };
  if (round.IsSpLevel()) {
    lastWon_ = true;
    lastScore_ = round.TotalBull;
    if (rate())
      ShowComment();
    else
      ShowWinPanelSp();
    if (round.config.id >= 5) prefs.SetInt("winfive", 1);
    return;
  }
  if (round.CurData.OneComplete) {
    lastWon_ = true;
    // What the win panel shows: every arrow left over is worth 10.
    lastScore_ = round.TotalBull + 10 * std::max(round.ArrowNum, 0);
    SDKManager::winNUm() += 1;
    if (rate())
      ShowComment();
    else
      ShowWinPanel();
    return;
  }
  lastWon_ = false;
  lastScore_ = round.TotalBull;
  if (round.HitNum > 0 && round.ArrowNum <= 0 && SDKManager::IsVedioAble())
    ShowVideo();
  else
    ShowLosePanel();
}

void SceneGame::OnReadyPVP() {
  GameConfig& round = GameConfig::GetInstance();
  turnStarted_ = false;
  if (round.turn == 1) {
    round.turn = 2;
    SetArrowPlayer1();
  } else {
    round.turn = 1;
    SetArrow();
    canOp = true;
  }
  if (!round.CanShootPVP()) {
    ++roundCount_;
    ++duelCount_;
    lastWon_ = round.TotalBull >= round.TotalBullPlayer1;
    if (lastWon_) ++duelsWon_;
    lastScore_ = round.TotalBull;
    ShowPvpOver();
    return;
  }
  // The banner goes up only while a shot remains: at the end the result panel is what shows.
  ShowTurnText();
  if (FollowTarget* camera = ArrowCamera(ShootCamera)) {
    if (round.turn == 1)
      camera->ResetPos();
    else
      camera->ResetPosPVP();
  }
  RestHand(round.turn == 1 ? hand.Get() : handPlayer1.Get());
  Send(MsgDefine::Msg_EnableBlank, std::any(true));
  CalWind();
}

void SceneGame::ShowTurnText() {
  engine::Node* hud = gamePanel.Get();
  engine::Node* banner = hud ? hud->FindDeep("TurnTxt") : nullptr;
  if (!banner) return;
  // Activation is what starts the banner's second: one still up is started again.
  if (banner->ActiveSelf()) banner->SetActive(false);
  banner->SetActive(true);
}

void SceneGame::ContinueGame() {
  Send(MsgDefine::Msg_EnableBlank, std::any(true));
  CalWind();
}

void SceneGame::Player1ToShoot() {
  timeOut = false;
  GameConfig& round = GameConfig::GetInstance();
  if (!round.CanShootPVP() || turnStarted_) return;
  turnStarted_ = true;
  Send(MsgDefine::Msg_EnableTimePvp, std::any(true));
  if (round.turn == 1) {
    canOp = true;
    return;
  }
  engine::Random& random = engine::Runtime::Current().GetRandom();
  const float a = random.Range(1.0f, 5.0f);
  const float b = random.Range(3.0f, 8.0f);
  StartRoutine(Player1ShootCase(a, b));
}

engine::Routine SceneGame::Player1ShootCase(float a, float b) {
  co_await engine::WaitSeconds(a);
  if (Breath* h = handPlayer1.Get()) {
    h->LaKai();
    h->Ctrl(true);
  }
  co_await engine::WaitSeconds(b);
  StartRoutine(PlayerShoot());
}

engine::Routine SceneGame::PlayerShoot() {
  GameConfig& round = GameConfig::GetInstance();
  Send(MsgDefine::Msg_EnableTimePvp, std::any(false));
  round.Shoot();
  if (Breath* h = handPlayer1.Get()) h->Shoot();
  canOp = false;
  ++shotCount_;
  Send(MsgDefine::Msg_EnableJianbaMove, std::any(false));
  // The opponent's arrow takes its aim from the planned ring.
  Send(MsgDefine::Msg_HitPos);
  co_await engine::WaitSeconds(0.08);
  Send(MsgDefine::Msg_Shoot);
}

}  // namespace tallowfen
