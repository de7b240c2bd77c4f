// A round's objects: scenery, target, hands, arrows and the standing hero, built when the round
// starts, rebuilt in part by a retry and removed when the "game" view is left.
#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "scene/Arrow.h"
#include "scene/Breath.h"
#include "scene/HeroPos.h"
#include "scene/SceneGame.h"
#include "scene/SceneHooks.h"
#include "screens/LoadingManager.h"
#include "targets/AnimalJianba.h"

namespace tallowfen {
namespace {

// Builds a round's objects in one go when Update finds StartInitGame set, and takes them down
// again in UnloadGame. A retry keeps scenery, target and hands, and replaces the arrows and the
// round's counters. Objects are held by handles that may be empty when a template is missing, so
// users check them first. The hero is the exception: rounds only show or hide it, and OnChangeHero
// replaces it. isInitedGame and ruchang tell the frame loop which stage the round is in.
void Send(const char* id) { MSGCenter::GetInstance().RunListener(id); }

// The target kind of the round: the level's, the PVP stage's, or none in any other mode.
int TargetKind(const GameConfig& round) {
  if (round.GameMode == GameConfig::SingleMode) return round.config.JianbaMode;
  if (round.GameMode == GameConfig::PvpMode) return round.pvpConfig.JianbaMode;
  return 0;
}

}  // namespace

void SceneGame::InitGame() {
  GameConfig& round = GameConfig::GetInstance();
  if (const auto& clear = SceneHooks::Get().clearMapGift) clear();
  round.InitCurData();
  canOp = true;
  ResetCameraPos();
  LoadingManager::GetInstance().UnLoadLastViewRes();
  round.StartInitGame = false;
  SetCJ();
  SetJianBa();
  SetArrow();
  SetHand();
  SetMan();
  SetUI();
  isInitedGame = true;
  Send(MsgDefine::Msg_HeroPos);
  StartRoutine(DelayRemoveLoading());
  if (playTest_) StartRoutine(EnterPlayTest());
}

void SceneGame::InitGamePVP() {
  GameConfig& round = GameConfig::GetInstance();
  round.InitCurDataPVP();
  canOp = true;
  turnStarted_ = false;
  ResetCameraPos();
  LoadingManager::GetInstance().UnLoadLastViewRes();
  round.StartInitGame = false;
  SetCJ("prefab/cj/scene_pvp");
  SetJianBa();
  SetArrow();
  SetHand();
  SetMan();
  SetUI();
  isInitedGame = true;
  Send(MsgDefine::Msg_HeroPos);
  StartRoutine(DelayRemoveLoading());
}

engine::Routine SceneGame::EnterPlayTest() {
  // After the loading panel has gone, so the HUD it disables on its way out comes back with the
  // shooting view.
  co_await engine::WaitSeconds(0.5);
  // Checked again because the round may have been left, or the view entered, during the wait.
  if (isInitedGame && !ruchang) Ruchang();
}

void SceneGame::SetCJ() { SetCJ(GameConfig::GetInstance().SelectCJ); }

// The old scenery goes first, so a wrong path leaves the round with none and cj empty.
void SceneGame::SetCJ(const std::string& path) {
  DestroyNode(cj);
  cj = CreateInScene(path);
  if (!cj) engine::Log::Error("no scenery \"{}\"", path);
}

void SceneGame::ChangeMap(const std::any& data) {
  // The pointer form of any_cast gives null for any other type, so such a message is ignored. 3
  // loads "prefab/cj/scene-3".
  if (const int* n = std::any_cast<int>(&data)) SetCJ("prefab/cj/scene-" + std::to_string(*n));
}

void SceneGame::UnloadCJ() { DestroyNode(cj); }

// Kind 0 ends with no target and leaves the backdrop where it was. Kind 4 starts with the first
// animated target; SetJianBaAnim draws one at random.
void SceneGame::SetJianBa() {
  DestroyNode(JianBa);
  const GameConfig& round = GameConfig::GetInstance();
  const int kind = TargetKind(round);
  if (kind == 0) return;
  const std::string path = kind == 4 ? "prefab/jianba/jianba_anim_1" : round.JianBa;
  JianBa = CreateInScene(path);
  if (!JianBa) engine::Log::Error("no target \"{}\"", path);
  PlaceWater();
}

void SceneGame::PlaceWater() {
  engine::Node* water = Water.Get();
  if (!water) return;
  const GameConfig& round = GameConfig::GetInstance();
  float z = 0.0f;
  if (const engine::Node* centre = round.JianBaCenter.Get()) {
    z = centre->Position().z;
  } else {
    // With no centre to measure from, the configured distance less PreLen gives the plane. Every
    // mode but single-player reads the PVP stage.
    const double distance =
        round.GameMode == GameConfig::SingleMode ? round.config.JianBaDistance : round.pvpConfig.JianBaDistance;
    z = static_cast<float>(distance) - GameConfig::PreLen;
  }
  // Its front in the face's plane: the aim point is then where the sight's line meets the face,
  // and the flight line from anywhere to it crosses the face there too (no parallax).
  float halfDepth = 0.0f;
  // For a box 2 deep centred at 0.5 this is 1 - 0.5 = 0.5. With the face at z 30 the node goes to
  // 30.5, and the box front lies at 30.5 + 0.5 - 1 = 30.
  if (const auto* box = water->GetComponent<engine::BoxCollider>()) halfDepth = box->size.z * 0.5f - box->center.z;
  glm::vec3 p = water->Position();
  p.z = z + halfDepth;
  water->SetPosition(p);
}

void SceneGame::SetJianBaAnim() {
  DestroyNode(JianBa);
  const GameConfig& round = GameConfig::GetInstance();
  const int kind = TargetKind(round);
  if (kind == 0) return;
  const std::string path =
      kind == 4 ? "prefab/jianba/jianba_anim_" + std::to_string(engine::Runtime::Current().GetRandom().Range(1, 6))
                : round.JianBa;
  JianBa = CreateInScene(path);
  if (!JianBa) {
    engine::Log::Error("no target \"{}\"", path);
    return;
  }
  // The search includes inactive children, so a target part that is still hidden is found too.
  if (auto* animal = JianBa->GetComponentInChildren<AnimalJianba>(true)) animal->SetPullDown();
}

void SceneGame::UnloadJianBa() { DestroyNode(JianBa); }

// Creates new hands without removing earlier ones, so UnloadHand must have run before. Both start
// hidden; Ruchang shows the one whose turn it is.
void SceneGame::SetHand() {
  // The mode is set before the hand first runs: its start step builds the look from it.
  auto makeHand = [this](int mode, engine::Handle<engine::Node>& root, engine::Handle<Breath>& breath) {
    engine::Node* node = CreateInScene("prefab/hero/GG");
    root = node;
    if (!node) {
      engine::Log::Error("no aiming hand \"prefab/hero/GG\"");
      return;
    }
    Breath* b = node->GetComponentInChildren<Breath>(true);
    if (!b) {
      engine::Log::Error("prefab/hero/GG: no Breath on the aiming hand");
    } else {
      b->Mode = mode;
    }
    breath = b;
    node->SetActive(false);
  };
  makeHand(1, handRoot, hand);
  if (GameConfig::GetInstance().GameMode == GameConfig::PvpMode) makeHand(2, handRootPlayer1, handPlayer1);
}

// Without a hand the shooting camera's position stands in, and without a camera the origin, so
// callers get a usable point.
glm::vec3 SceneGame::GetHandArrowPos(int side) const {
  const Breath* b = side == OpponentSide ? handPlayer1.Get() : hand.Get();
  if (b) return b->GetHandArrowPos();
  const engine::Node* camera = ShootCamera.Get();
  return camera ? camera->Position() : glm::vec3(0.0f);
}

void SceneGame::ShowHand(int side) {
  engine::Node* root = side == OpponentSide ? handRootPlayer1.Get() : handRoot.Get();
  if (root) root->SetActive(true);
}

void SceneGame::HideHero() { UnloadMan(); }

void SceneGame::UnloadHand() {
  DestroyNode(handRoot);
  // The Breath sits on the hand just destroyed, so its handle is cleared along with it.
  hand.Reset();
  DestroyNode(handRootPlayer1);
  handPlayer1.Reset();
}

void SceneGame::SetMan() {
  if (engine::Node* hero = Hero.Get()) hero->SetActive(true);
}

void SceneGame::UnloadMan() {
  if (engine::Node* hero = Hero.Get()) hero->SetActive(false);
}

// Outside single-player, any turn but 1 gets the opponent's arrow. A missing template adds nothing
// to arrows, so its size counts arrows really created.
void SceneGame::SetArrow() {
  const GameConfig& round = GameConfig::GetInstance();
  if (round.GameMode != GameConfig::SingleMode && round.turn != 1) {
    SetArrowPlayer1();
    return;
  }
  if (engine::Node* arrow = CreateInScene("prefab/arrow/arrow_" + std::to_string(round.DefWind.id)))
    arrows.emplace_back(arrow);
}

void SceneGame::SetArrowPlayer1() {
  const GameConfig& round = GameConfig::GetInstance();
  if (engine::Node* arrow = CreateInScene("prefab/arrow/arrow_" + std::to_string(round.PlayerData.EquipArrow)))
    arrows.emplace_back(arrow);
}

// Removes the last arrow only while it still hangs directly under the scene's node. A handle whose
// arrow is already gone is just dropped from the list.
void SceneGame::DestroyLastArrow() {
  if (arrows.empty()) return;
  engine::Node* last = arrows.back().Get();
  // An arrow that has landed hangs in its target and stays.
  if (last && last->Parent() != GetNode()) return;
  if (last) engine::Destroy(last);
  arrows.pop_back();
}

void SceneGame::ChangeArrow() {
  // A purchase changes the kind of the player's arrows from here on. Only the player's arrow
  // still waiting in the bow is swapped at once; any other last arrow (the opponent's, one in
  // flight or landed, or none after a time-out) is left alone and the player's next arrow is made
  // of the new kind when their turn comes.
  const GameConfig& round = GameConfig::GetInstance();
  if (round.GameMode != GameConfig::SingleMode && round.turn != 1) return;
  if (arrows.empty()) return;
  engine::Node* last = arrows.back().Get();
  if (!last || last->Parent() != GetNode() || last->IsDestroyRequested()) return;
  const Arrow* arrow = last->GetComponent<Arrow>();
  if (!arrow || arrow->Shooter() != 0 || arrow->Flying() || arrow->Stayed()) return;
  engine::Destroy(last);
  arrows.pop_back();
  SetArrow();
}

void SceneGame::UnloadArrow() {
  // Landed arrows may have gone with their target, which UnloadGame removes first, hence the test
  // on each handle.
  for (auto& arrow : arrows)
    if (engine::Node* n = arrow.Get()) engine::Destroy(n);
  arrows.clear();
}

void SceneGame::UnloadGame() {
  isInitedGame = false;
  UnloadCJ();
  UnloadJianBa();
  UnloadHand();
  UnloadArrow();
  UnloadMan();
  UnloadUI();
  ruchang = false;
  canRuchang = false;
  playTest_ = false;
  ResetCameraPos();
  GameConfig::GetInstance().StartInitGame = false;
}

void SceneGame::ReTry() {
  GameConfig& round = GameConfig::GetInstance();
  if (round.GameMode != GameConfig::SingleMode) {
    ReTryPVP();
    return;
  }
  MSGCenter& msg = MSGCenter::GetInstance();
  msg.RunListener(MsgDefine::Msg_EnableBlank, std::any(false));
  msg.RunListener(MsgDefine::Msg_EnableBuff, std::any(false));
  UserData::GetInstance().LockArrow(UserData::GetInstance().GetEquipArrow());
  Send(MsgDefine::Msg_GameUIRefresh);
  Send(MsgDefine::Msg_GiftBoxRefresh);
  ResetCameraPos();
  canOp = true;
  ruchang = false;
  // Must come before RetryUI, which may set it to true again for rounds without stage information.
  canRuchang = false;
  RetryUI();
  // The level's record is read again before InitCurData, so the new attempt does not start from
  // the copy taken for the last one.
  round.data = UserData::GetInstance().GetLevelInfo(round.config.Chapter, round.config.id);
  round.InitCurData();
  // Clear first, then create: the other way round the new arrow would be destroyed as well.
  UnloadArrow();
  SetMan();
  SetArrow();
  round.StartInitGame = false;
  Send(MsgDefine::Msg_ArrowNum);
  Send(MsgDefine::Msg_HitNum);
  Send(MsgDefine::Msg_BullNum);
  Send(MsgDefine::Msg_HeroPos);
  isInitedGame = true;
}

void SceneGame::ReTryPVP() {
  GameConfig& round = GameConfig::GetInstance();
  MSGCenter& msg = MSGCenter::GetInstance();
  msg.RunListener(MsgDefine::Msg_EnableBlank, std::any(false));
  msg.RunListener(MsgDefine::Msg_EnableBuff, std::any(false));
  UserData::GetInstance().LockArrow(UserData::GetInstance().GetEquipArrow());
  Send(MsgDefine::Msg_GameUIRefresh);
  ResetCameraPos();
  canOp = true;
  ruchang = false;
  canRuchang = false;
  RetryUI();
  round.InitCurDataPVP();
  turnStarted_ = false;
  UnloadArrow();
  round.turn = engine::Runtime::Current().GetRandom().Range(1, 3);
  SetArrow();
  round.StartInitGame = false;
  Send(MsgDefine::Msg_ArrowNum);
  Send(MsgDefine::Msg_HitNum);
  Send(MsgDefine::Msg_BullNum);
  isInitedGame = true;
}

void SceneGame::OnChangeHero() {
  const int equipped = UserData::GetInstance().GetEquipHero();
  bool shown = true;
  if (engine::Node* hero = Hero.Get()) {
    const HeroPos* pos = hero->GetComponentInChildren<HeroPos>(true);
    // The right hero already stands there, so the model is not rebuilt.
    if (pos && pos->sex == equipped) return;
    // The new hero stands where the old one did: hidden in a view that hides it (the shop).
    shown = hero->ActiveSelf();
    engine::Destroy(hero);
    Hero.Reset();
  }
  CreateHero();
  if (engine::Node* hero = Hero.Get()) hero->SetActive(shown);
}

}  // namespace tallowfen
