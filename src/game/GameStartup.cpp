#include "game/GameStartup.h"

#include "game/GameComponents.h"
#include "screens/KeyListener.h"
#include "screens/LayerOderManager.h"
#include "screens/LoadingManager.h"
#include "data/DataUpdater.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "data/UpdateConfig.h"
#include "data/UserDataVersionError.h"
#include "engine/Log.h"
#include "platform/IOSAdManager.h"
#include "platform/SDKManager.h"
#include "platform/SoundManager.h"

namespace tallowfen {

void GameStartup::Awake() {
  RegisterGameComponents();
  IOSAdManager::GetInstance();
  SDKManager::GetInstance();
  UpdateConfig::SetNativeHostNameSource([] { return SDKManager::HostName(); });
  SoundManager::GetInstance();
  LayerOderManager::GetInstance();
  KeyListener::GetInstance();
}

void GameStartup::Start() {
  LoadingManager::GetInstance();
  GameData& data = GameData::GetInstance();  // installs the shipped database when needed
  // Progress from a newer build stops the game before anything reads or writes on its behalf.
  if (data.GetLocalVersion() > GameData::GetClientVersion())
    throw UserDataVersionError(data.GetLocalVersion(), GameData::GetClientVersion());
  try {
    data.GetData();
  } catch (const std::exception& e) {
    // The installed configuration is unusable (damaged, or put there before it was checked as it
    // is now): play with the shipped one rather than not at all.
    engine::Log::Error("installed configuration unusable ({}); the shipped one is put back", e.what());
    if (!data.ReinstallShipped()) throw;
    data.GetData();
  }
  UserData::GetInstance();
  // With an update server configured, a newer configuration is fetched while the game runs and
  // read at the next start; without one the game never touches the network.
  if (!UpdateConfig::ServerAddress().empty()) DataUpdater::GetInstance().BeginUpdateData();
}

void GameStartup::AddToSummary(nlohmann::ordered_json& summary) {
  if (UserData::IsInited()) {
    const UserData& user = UserData::GetInstance();
    summary["coins"] = user.GetCoin();
    nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
    int levels = 0;
    for (const auto& [number, chapter] : user.userData.Chapters) {
      chapters.push_back(number);
      levels += user.GetUnlockLevelNum(number);
    }
    summary["chapters"] = chapters;
    summary["levels"] = levels;
  }
  if (LoadingManager* loader = LoadingManager::FindInstance()) summary["view"] = loader->curView;
  summary["host"] = SDKManager::HostName();
}

}  // namespace tallowfen
