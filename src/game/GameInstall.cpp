/*
 * Brings the game up inside the running engine and, later, describes its state for the run's
 * summary. InstallGame works in a fixed order: component types and hooks first, then the start
 * choices written into those hooks, and only then the scene, whose templates attach components by
 * name. AddGameToSummary asks whether each source exists before reading it, so a run that stopped
 * early still gets a summary.
 */
#include "game/GameInstall.h"

#include <cstdio>
#include <stdexcept>

#include "data/DataUpdater.h"
#include "data/UpdateConfig.h"
#include "data/UserData.h"
#include "engine/Runtime.h"
#include "engine/Resources.h"
#include "game/AutoPlayer.h"
#include "game/GameComponents.h"
#include "game/PanelHooks.h"
#include "gameplay/GameConfig.h"
#include "platform/SDKManager.h"
#include "scene/RoundWatch.h"
#include "scene/SceneHooks.h"
#include "screens/LoadingManager.h"

namespace tallowfen {
namespace {

constexpr const char* kScenePath = "prefab/scene/SceneGame";

}  // namespace

engine::Node* InstallGame(const GameStartOptions& options) {
  RegisterGameComponents();
  InstallRunHooks();
  SceneHooks& hooks = SceneHooks::Get();
  // An option left unset becomes 0 in its hook.
  hooks.startLevel = options.level.value_or(0);
  hooks.startPvp = options.pvp.value_or(0);
  UpdateConfig::SetNativeHostNameSource([] { return SDKManager::HostName(); });
  engine::ResourcePtr scene = engine::Resources::Load(kScenePath);
  engine::Node* root = scene ? engine::Resources::Instantiate(scene) : nullptr;
  // A failed load and a failed instantiation both arrive here as null, so the caller has one
  // exception to handle.
  if (!root) throw std::runtime_error(std::string("the game scene \"") + kScenePath + "\" cannot be loaded");
  if (options.autoplay) {
    auto* player = engine::Node::Create("AutoPlayer")->AddComponentConfigured<AutoPlayer>([&](AutoPlayer& p) {
      p.skill = *options.autoplay;
      p.playTestDuel = options.pvp.has_value();
      p.report = options.report ? options.report : [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        // Flushed after each line so that a log fed through a pipe shows shots as they happen and
        // keeps them if the run dies.
        std::fflush(stdout);
      };
    });
    (void)player;
  }
  return root;
}

void AddGameToSummary(nlohmann::ordered_json& summary) {
  if (UserData::IsInited()) {
    const UserData& user = UserData::GetInstance();
    summary["coins"] = user.GetCoin();
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    int levels = 0;
    // The level count is a total over the chapters: two chapters with 20 and 5 levels unlocked
    // give 25.
    for (const auto& [number, chapter] : user.userData.Chapters) {
      chapters.push_back(number);
      levels += user.GetUnlockLevelNum(number);
    }
    summary["chapters"] = chapters;
    summary["levels"] = levels;
  }
  if (LoadingManager* loader = LoadingManager::FindInstance()) summary["view"] = loader->curView;
  const RoundWatch* watch = RoundWatch::Current();
  const GameConfig* round = engine::Runtime::Current().FindGlobal<GameConfig>();
  // A menu, a duel or a round not yet built gives null rather than the id of some earlier level.
  if (watch && watch->Built() && round && round->GameMode == GameConfig::SingleMode)
    summary["level"] = round->config.id;
  else
    summary["level"] = nullptr;
  summary["host"] = SDKManager::HostName();
  // The data version of the installed configuration (what the update compares with the server's).
  if (DataUpdater* updater = DataUpdater::FindInstance()) summary["dataversion"] = updater->GetLocalVersion();
  summary["shots"] = watch ? watch->Shots() : 0;
  summary["rounds"] = watch ? watch->Rounds() : 0;
  // Null while no round has been counted, which keeps that case apart from a round that scored 0.
  summary["last_score"] = watch && watch->Rounds() > 0 ? nlohmann::ordered_json(watch->LastScore()) : nullptr;
  summary["duels"] = watch ? watch->Duels() : 0;
  summary["duels_won"] = watch ? watch->DuelsWon() : 0;
}

}  // namespace tallowfen
