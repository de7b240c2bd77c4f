// The views: what "Msg_GoTo" and "Msg_LoadDone" do, the cameras of each view and the way the
// loading panel is taken away.
#include <any>
#include <string>
#include <utility>

#include "camera/Aroud.h"
#include "camera/FollowTarget.h"
#include "core/MSGCenter.h"
#include "core/MicData.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "gameplay/GameConfig.h"
#include "platform/SDKManager.h"
#include "scene/HeroPos.h"
#include "scene/LevelStart.h"
#include "scene/SceneGame.h"
#include "scene/SceneHooks.h"
#include "screens/LoadingManager.h"

namespace tallowfen {
namespace {

void PlayMusic(const std::string& name) {
  MSGCenter::GetInstance().RunListener(MsgDefine::PLAY_BGM, std::any(MicData(name, true)));
}

// Tolerates an empty handle, so DelayRemoveLoading can run through the panels of several views
// although just the current one exists.
void ShowIfAny(const engine::Handle<engine::Node>& node) {
  if (engine::Node* n = node.Get()) n->SetActive(true);
}

}  // namespace

// Without a loader the result is an empty string, which matches none of the view names compared in
// this code.
std::string SceneGame::CurView() {
  LoadingManager* loader = LoadingManager::FindInstance();
  return loader ? loader->curView : std::string();
}

void SceneGame::OnGoTo(const std::any& data) {
  // The pointer form of any_cast gives null instead of throwing when the type differs. The match
  // is exact: a sender must pack a std::string, as StartPlayTest does with std::string("game"),
  // because a bare literal would arrive as a const char* and be refused.
  const std::string* view = std::any_cast<std::string>(&data);
  if (!view) {
    engine::Log::Error("Msg_GoTo without a view name");
    return;
  }
  // Two loads never interleave: the view asked for while another loads is dropped, and the
  // one already on its way is built.
  if (loadInFlight_) {
    engine::Log::Warn("view \"{}\" asked for while another view is loading; ignored", *view);
    return;
  }
  LoadingManager& loader = LoadingManager::GetInstance();
  // Checked before anything is torn down. StartLoad refuses an unknown name without ever
  // announcing "Msg_LoadDone", so going on would leave loadInFlight_ set and the loading panel up.
  if (loader.GetLoadresNum(*view) == 0) {
    engine::Log::Error("no view \"{}\" to go to; staying on \"{}\"", *view, loader.curView);
    return;
  }
  // curView still names the view being left, because the loader changes it when the load has
  // finished. The time scale goes back to 1 since a round can be left during slow motion.
  if (loader.curView == "game") {
    engine::Runtime::Current().GetTime().SetTimeScale(1.0f);
    UnloadGame();
  }
  if (engine::Node* panel = loadingPanel.Get()) {
    panel->SetActive(true);
    panel->SetAsLastSibling();
  }
  loadInFlight_ = true;
  loader.StartLoad(*view);
  SDKManager::HideNative();
  SDKManager::ShowLoadingAD();
}

void SceneGame::OnLoadOver() {
  loadInFlight_ = false;
  // The old view's screens go before the new one is built behind the loading panel.
  DestroyNode(startPanel);
  DestroyNode(bigMapPanel);
  DestroyNode(shopPanel);
  DestroyNode(pvpPanel);
  const std::string view = CurView();
  if (view == "game") {
    GameConfig::GetInstance().StartInitGame = true;
    PlayMusic("BG" + std::to_string(GameConfig::GetInstance().MapIndex + 1));
  } else if (view == "start") {
    if (SceneHooks::Get().startLevel > 0 && StartPlayTest()) return;
    if (SceneHooks::Get().startPvp > 0 && StartDuelPlayTest()) return;
    InitStartView();
    if (!isGuide) {
      StartRoutine(DelayRemoveLoading());
      PlayMusic("BGmenu");
    }
  } else if (view == "map" || view == "shop" || view == "pvp") {
    UnloadMan();
    if (view == "map")
      InitMapView();
    else if (view == "shop")
      InitShopView();
    else
      InitPvpView();
    StartRoutine(DelayRemoveLoading());
    PlayMusic("BGmenu");
  }
}

// Equipped hero 1 gets "ready_nan" and any other value "ready_nv". If creation fails, Hero stays
// empty and the next start view tries again.
void SceneGame::CreateHero() {
  const std::string path =
      UserData::GetInstance().GetEquipHero() == 1 ? "prefab/hero/ready_nan" : "prefab/hero/ready_nv";
  engine::Node* hero = CreateInScene(path);
  Hero = hero;
  HeroAnimator = hero ? hero->GetComponentInChildren<engine::Animator>(true) : nullptr;
  if (!hero) engine::Log::Error("no standing hero \"{}\"", path);
}

bool SceneGame::StartPlayTest() {
  const int level = std::exchange(SceneHooks::Get().startLevel, 0);
  if (!PrepareLevel(level)) return false;
  // The round stores its result in the level's record, so a level this progress has not reached
  // yet is opened for the play-test.
  GameConfig& round = GameConfig::GetInstance();
  UserData& user = UserData::GetInstance();
  if (!user.IsLevelUnlock(round.config.Chapter, level)) {
    engine::Log::Info("play-testing level {}: opened in this progress", level);
    user.UnlockChapter(round.config.Chapter);
    user.UnlockLevel(round.config.Chapter, level);
    round.data = user.GetLevelInfo(round.config.Chapter, level);
  }
  playTest_ = true;
  // Play-testing is about the level, not the first-play tutorial (the flag stays as stored).
  isGuide = false;
  ResetCameraPos();
  if (!Hero) CreateHero();
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("game")));
  return true;
}

bool SceneGame::StartDuelPlayTest() {
  const int stage = std::exchange(SceneHooks::Get().startPvp, 0);
  const auto& bookDuel = SceneHooks::Get().bookDuel;
  if (!bookDuel) return false;
  // Play-testing is about the duel, not the first-play tutorial (the flag stays as stored).
  const bool guide = isGuide;
  isGuide = false;
  ResetCameraPos();
  if (!Hero) CreateHero();
  if (bookDuel(stage)) return true;
  isGuide = guide;
  return false;
}

void SceneGame::InitStartView() {
  LoadingManager::GetInstance().UnLoadLastViewRes();
  ResetCameraPos();
  // A hero that is still there from an earlier visit is shown again rather than created twice.
  if (!Hero) {
    CreateHero();
  } else {
    Hero->SetActive(true);
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_HeroPos);
  }
  // The tutorial gets neither scenery nor a start panel, as GotoGuide leaves this view after two
  // seconds.
  if (isGuide) {
    StartRoutine(GotoGuide());
    return;
  }
  SetCJ("prefab/cj/scene-3");
  startPanel = CreatePanel("prefab/ui/startPanel", 0, false);
}

void SceneGame::InitMapView() {
  SightCameraPos();
  LoadingManager::GetInstance().UnLoadLastViewRes();
  bigMapPanel = CreatePanel("prefab/ui/bigMapPanel", 0, false);
}

void SceneGame::InitShopView() {
  LoadingManager::GetInstance().UnLoadLastViewRes();
  shopPanel = CreatePanel("prefab/ui/shopPanel", 0, false);
}

void SceneGame::InitPvpView() {
  SetCJ("prefab/cj/scene_pvp");
  SightCameraPos();
  LoadingManager::GetInstance().UnLoadLastViewRes();
  pvpPanel = CreatePanel("prefab/ui/pvpPanel", 0, false);
}

void SceneGame::InitPauseView() { pausePanel = CreatePanel("prefab/ui/pausePanel", 2, true); }

void SceneGame::SetAroudEnabled(bool enabled) {
  engine::Node* sight = SightCamera.Get();
  if (Aroud* orbit = sight ? sight->GetComponent<Aroud>() : nullptr) orbit->EnableAround(enabled);
}

void SceneGame::ResetCameraPos() {
  if (engine::Node* n = StartCamera.Get()) {
    n->SetPosition(StartPos);
    n->SetActive(true);
  }
  if (engine::Node* n = SightCamera.Get()) {
    n->SetPosition(SightPos);
    n->SetActive(false);
  }
  if (engine::Node* n = ShootCamera.Get()) {
    // A shot left half-way (the round quit or tried again while the arrow flew) must not go on
    // moving the camera: it stops following and watching, its moves are dropped, and the slow
    // motion of its sequence ends.
    engine::Runtime::Current().Tweens().KillTweensOf(n);
    if (auto* follow = n->GetComponent<FollowTarget>()) follow->StopLook();
    engine::Runtime::Current().GetTime().SetTimeScale(1.0f);
    n->SetPosition(ShootPos);
    n->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    n->SetActive(false);
  }
  SetAroudEnabled(false);
}

// The counterpart of ResetCameraPos: SightCamera becomes the active one and its orbit is switched
// on. InitShopView calls neither, so the shop keeps the cameras as it finds them.
void SceneGame::SightCameraPos() {
  if (engine::Node* n = ShootCamera.Get()) {
    n->SetPosition(ShootPos);
    n->SetActive(false);
  }
  if (engine::Node* n = SightCamera.Get()) {
    n->SetPosition(SightPos);
    n->SetActive(true);
  }
  if (engine::Node* n = StartCamera.Get()) n->SetActive(false);
  SetAroudEnabled(true);
}

// Swaps the loading panel for the new view in two steps: after 0.2 seconds the view's panels are
// switched on behind it, and after another 0.2 it is hidden. The uncovered screen has thus been
// active for a moment.
engine::Routine SceneGame::DelayRemoveLoading() {
  co_await engine::WaitSeconds(0.2);
  const bool single = GameConfig::GetInstance().GameMode == GameConfig::SingleMode;
  ShowIfAny(bigMapPanel);
  ShowIfAny(pvpPanel);
  ShowIfAny(startPanel);
  ShowIfAny(shopPanel);
  if (engine::Node* hud = gamePanel.Get()) {
    hud->SetActive(true);
    // The HUD stays disabled until the shooting view is entered.
    if (single) MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBlank, std::any(false));
  }
  ShowIfAny(stageInfoPanel);
  SDKManager::HideNative();
  const std::string view = CurView();
  if (view == "shop" || view == "map")
    SDKManager::HideBanner();
  else
    SDKManager::ShowBanner();
  co_await engine::WaitSeconds(0.2);
  if (engine::Node* panel = loadingPanel.Get()) panel->SetActive(false);
  SDKManager::HideNative();
}

// Waits behind the loading panel, then sets up level 1 of the current map's chapter. Chapters
// count from 1 and MapIndex from 0, so MapIndex 0 gives chapter 1.
engine::Routine SceneGame::GotoGuide() {
  co_await engine::WaitSeconds(2.0);
  GameConfig& round = GameConfig::GetInstance();
  const int chapter = round.MapIndex + 1;
  round.LevelId = 1;
  round.data = UserData::GetInstance().GetLevelInfo(chapter, 1);
  round.config = GameData::GetInstance().GetLevelInfo(chapter, 1);
  // The target and scenery must be chosen before "Msg_GoTo" is sent, because the loader reads both
  // paths from GameConfig while it loads "game".
  round.JianBa = "prefab/jianba/jianba_guding_1";
  round.SelectCJ = "prefab/cj/scene-1";
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("game")));
}

}  // namespace tallowfen
