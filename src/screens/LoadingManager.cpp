/*
 * Works through a view's list of template paths, one per step of Update, and keeps the results in
 * loadedRes. StartLoad sets the target in nextView and rewinds the index; Update then alternates
 * between starting a resource with LoadSingle and polling its request. Once the index reaches
 * resNum, AllLoaded moves nextView into curView and LoadDone sends "Msg_LoadDone" after a pause.
 * Init must have filled loadData before a load can start.
 */
#include "screens/LoadingManager.h"

#include <fmt/format.h>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {
namespace {

// Bows, held arrows and flying arrows: every view with the hero's equipment loads them first.
std::vector<std::string> EquipmentPaths() {
  std::vector<std::string> paths;
  for (int i = 1; i <= 4; ++i) paths.push_back(fmt::format("prefab/bow/bow_{}", i));
  for (int i = 1; i <= 6; ++i) paths.push_back(fmt::format("prefab/arrow/jian_{}", i));
  for (int i = 1; i <= 6; ++i) paths.push_back(fmt::format("prefab/arrow/arrow_{}", i));
  return paths;
}

std::vector<std::string> WithEquipment(const std::vector<std::string>& rest) {
  std::vector<std::string> paths = EquipmentPaths();
  paths.insert(paths.end(), rest.begin(), rest.end());
  return paths;
}

}  // namespace

void LoadingManager::Init() {
  nextView = "";
  lastView = "";
  curView = "loading";
  loadData.clear();

  // The list comes to 47 paths: 16 of equipment, the 26 named here and 5 animated targets. With
  // RoundResNum a "game" load therefore has 50 steps.
  std::vector<std::string> game = WithEquipment({
      "prefab/hero/GG",
      "prefab/hero/S_nan",
      "prefab/hero/S_nv",
      "prefab/ui/winPanel",
      "prefab/ui/losePanel",
      "prefab/ui/winPanel1",
      "prefab/ui/losePanel1",
      "prefab/ui/stageInfoPanel",
      "prefab/ui/gamePanel",
      "prefab/guide/guidePanel",
      "prefab/ui/pausePanel",
      "prefab/ui/pausePanel1",
      "prefab/ui/revivePanel",
      "prefab/ui/earnPanel",
      "prefab/ui/bowRangePanel",
      "prefab/ui/tip",
      "prefab/ui/complete",
      "prefab/ui/ratePanel",
      "prefab/ui/guide",
      "prefab/ui/gamePanelPVP",
      "prefab/ui/pvpOverPanel",
      "prefab/wall/wall",
      "prefab/arrow/tuowei0",
      "prefab/arrow/tuowei1",
      "prefab/arrow/tuowei2",
      "prefab/arrow/tuowei3",
  });
  for (int i = 1; i <= 5; ++i) game.push_back(fmt::format("prefab/jianba/jianba_anim_{}", i));
  loadData["game"] = std::move(game);

  loadData["start"] = {
      "prefab/cj/scene-3",     "prefab/hero/ready_nan",  "prefab/hero/ready_nv",     "prefab/ui/startPanel",
      "prefab/ui/dailyPanel",  "prefab/ui/buySurePanel", "prefab/ui/missionPanel", "prefab/ui/coinNotEnoughPanel",
  };
  loadData["map"] = WithEquipment({
      "prefab/cj/scene-1",
      "prefab/cj/scene-2",
      "prefab/cj/scene-4",
      "prefab/ui/giftPanel",
      "prefab/ui/bigMapPanel",
      "prefab/ui/stageSelect",
      "prefab/ui/mapSelect",
      "prefab/ui/singleMap",
      "prefab/ui/stageButton",
  });
  loadData["shop"] = WithEquipment({
      "prefab/hero/nan",
      "prefab/hero/nv",
      "prefab/ui/shopPanel",
      "prefab/ui/shopeffect",
  });
  loadData["pvp"] = WithEquipment({
      "prefab/cj/scene_pvp",
      "prefab/ui/gamePanelPVP",
      "prefab/ui/pvpPanel",
      "prefab/ui/pvpReadyPanel",
      "prefab/ui/pvpMatchPanel",
  });
}

void LoadingManager::Start() {
  // Init comes first because StartLoad refuses a view that is not in loadData.
  Init();
  StartLoad("start");
}

int LoadingManager::GetLoadresNum(const std::string& view) const {
  auto it = loadData.find(view);
  if (it == loadData.end()) return 0;
  const int n = static_cast<int>(it->second.size());
  return view == "game" ? n + RoundResNum : n;
}

void LoadingManager::StartLoad(const std::string& view) {
  if (loadData.find(view) == loadData.end()) {
    // Loading it would leave the screen covered for good; keep the view that is up.
    engine::Log::Error("no view \"{}\" to load; staying on \"{}\"", view, curView);
    return;
  }
  nextView = view;
  startLoad = true;
  // Together with loadIndex at -1 this makes the next Update begin at resource 0. A request left
  // from an abandoned load is dropped there by LoadSingle, and its result is not cached.
  CurResLoaded = true;
  CurResLoadPercent = 1.0f;
  loadIndex = -1;
  resNum = GetLoadresNum(view);
}

std::string LoadingManager::PathAt(int i) const {
  // at() throws for an unknown key, so this relies on StartLoad having accepted nextView.
  const std::vector<std::string>& list = loadData.at(nextView);
  if (nextView != "game") return list[static_cast<std::size_t>(i)];
  // The last three indices are not in the list. With resNum 50, 0 to 46 come from the list, 47 is
  // the scenery, 48 the equipped arrow and 49 the target. They are read from GameConfig and
  // UserData when their turn comes, so the choices must be made before then.
  if (i < resNum - RoundResNum) return list[static_cast<std::size_t>(i)];
  if (i == resNum - 3) return GameConfig::GetInstance().SelectCJ;
  if (i == resNum - 2) return "prefab/arrow/arrow_" + std::to_string(UserData::GetInstance().GetEquipArrow());
  return GameConfig::GetInstance().JianBa;
}

void LoadingManager::Update() {
  if (!startLoad || nextView.empty()) return;
  if (CurResLoaded) {
    const int i = loadIndex + 1;
    // Reached one Update after the last resource has finished, when the next index would be past
    // the end.
    if (i == resNum) {
      AllLoaded();
      return;
    }
    loadIndex = i;
    loadName = PathAt(i);
    LoadSingle(loadName);
    return;
  }
  if (!req) return;
  CurResLoadPercent = req->Progress();
  if (req->IsDone()) {
    // Stored even when the result is null, which makes LoadSingle skip the path next time.
    loadedRes[loadName] = req->Result();
    CurResLoaded = true;
  }
}

void LoadingManager::LoadSingle(const std::string& path) {
  req = nullptr;
  // Marking the resource as loaded without a request lets the next Update move on. An empty path
  // adds nothing to the cache.
  if (path.empty() || loadedRes.find(path) != loadedRes.end()) {
    CurResLoadPercent = 1.0f;
    CurResLoaded = true;
    return;
  }
  req = LoadAsync(path);
  CurResLoadPercent = req->Progress();
  CurResLoaded = false;
}

void LoadingManager::AllLoaded() {
  startLoad = false;
  // curView must be saved before it is overwritten, as LoadDone picks its pause from both names.
  lastView = curView;
  curView = nextView;
  CurResLoaded = true;
  CurResLoadPercent = 1.0f;
  loadIndex = -1;
  nextView = "";
  req = nullptr;
  StartRoutine(LoadDone());
}

engine::Routine LoadingManager::LoadDone() {
  // The pauses add up and the first match wins: to or from "game" takes 1.9 seconds, to "shop"
  // 1.6, from "map" to "start" 1.1, and the first load of "start" just 0.1.
  co_await engine::WaitSeconds(0.1);
  // The round's scene and the shop's hero take a moment to settle behind the loading screen.
  if (curView == "game" || lastView == "game")
    co_await engine::WaitSeconds(1.8);
  else if (curView == "shop")
    co_await engine::WaitSeconds(1.5);
  else if (lastView == "map")
    co_await engine::WaitSeconds(1.0);
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_LoadDone);
}

engine::ResourcePtr LoadingManager::GetObject(const std::string& path) const {
  // Uses find because operator[] would insert a null entry for a missing path, and LoadSingle
  // would then take that path as loaded.
  auto it = loadedRes.find(path);
  return it == loadedRes.end() ? nullptr : it->second;
}

engine::ResourcePtr LoadingManager::Load(const std::string& path) { return engine::Resources::Load(path); }

engine::ResourceRequestPtr LoadingManager::LoadAsync(const std::string& path) {
  return engine::Resources::LoadAsync(path);
}

}  // namespace tallowfen
