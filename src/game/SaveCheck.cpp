#include "game/SaveCheck.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "data/DataDefineJson.h"
#include "data/DataStoreProcessor.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Files.h"

namespace tallowfen::app {
namespace {

// The sign-in week and the hero list are rebuilt in memory without a save of their own (a new
// week on regaining focus, a hero unlocked just before it is equipped); the next saving step
// writes them. Everything else is written the moment it changes.
nlohmann::json Comparable(const DataDefine& data) {
  nlohmann::json j = nlohmann::json::parse(WriteJsonText(data));
  j.erase("SignData");
  j.erase("HeroData");
  return j;
}

}  // namespace

std::optional<std::string> SaveLoadsBack() {
  if (!UserData::IsInited()) return std::nullopt;
  const UserData& user = UserData::GetInstance();
  if (GameData::test) return std::nullopt;  // nothing is saved then
  std::optional<DataDefine> loaded;
  try {
    loaded = DataStoreProcessor::SharedInstance().Load<DataDefine>(user.LOADING_DATA_CONFIG_URL);
  } catch (const std::exception& e) {
    return std::string("the save file does not load: ") + e.what();
  }
  if (!loaded) return std::string("there is no save file at ") + user.LOADING_DATA_CONFIG_URL.string();
  const nlohmann::json disk = Comparable(*loaded), memory = Comparable(user.userData);
  if (disk != memory) {
    const nlohmann::json patch = nlohmann::json::diff(memory, disk);
    return "the save file loads back different from the progress in play: " + patch.dump();
  }
  return std::nullopt;
}

}  // namespace tallowfen::app
