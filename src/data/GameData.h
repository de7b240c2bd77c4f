#pragma once
// The game's configuration: every balance and content number, read once per run from the
// shipped SQLite database into maps of value records. Created on first use; the first use also
// installs the shipped database into the persistent folder when this build's configuration
// version differs from the one installed on the device.

#include <string>
#include <vector>

#include "data/ArrowConfig.h"
#include "data/BowConfig.h"
#include "data/ChapterConfig.h"
#include "data/ComConfig.h"
#include "data/ConfigTable.h"
#include "data/HeroConfig.h"
#include "data/LevelConfig.h"
#include "data/MissionConfig.h"
#include "data/PvpLevelConfig.h"
#include "data/QuiverConfig.h"
#include "data/SignConfig.h"
#include "engine/SqliteDatabase.h"

namespace tallowfen {

class GameData {
 public:
  // Configuration version of this build; the device's installed one is the "version" preference.
  static constexpr int version = 4;
  // Development switches, off in every shipped build.
  static constexpr bool test = false;
  static constexpr bool quickUnlock = false;

  static constexpr const char* DBFileName = "Raroder_config.sqlite";

  static GameData& GetInstance();

  // Installs the shipped database if needed and points Sql at the persistent copy; reads nothing.
  GameData();

  // Reads the ten tables (sign-in, levels, chapters, bows, arrows, shop items, quiver, heroes,
  // missions, PVP stages), each only after it has been shown to be a plain table, and only the
  // columns the game uses, by name. Throws engine::SqliteException when a query fails (or runs
  // past its budget) and ConfigDataError when a table is not plain data or a cell cannot be read
  // as its column's type or lies outside its range.
  void GetData();

  // The first level of chapter whose id is levelId; a record of zeros (id 0) when none matches.
  // Throws ConfigKeyError when the chapter has no levels at all.
  LevelConfig GetLevelInfo(int chapter, int levelId) const;

  // The description prefix of task type t, "" for an unknown type.
  static std::string GetTaskDesc(int t);

  static int GetClientVersion() { return version; }
  int GetLocalVersion() const;
  void SetLocalVersion(int v);

  // Copies the shipped fileName from the assets folder into the persistent folder unless the
  // installed copy is already this build's version.
  void overrideDBFile(const std::string& fileName);

  // Puts the shipped database back in place of an installed one that cannot be read, whatever
  // the versions say, with the shipped version file beside it so the update asks for newer data
  // again. False (with a log line) when there is no shipped database to put back.
  bool ReinstallShipped();

  engine::SqliteDatabase Sql;

  ConfigTable<std::vector<LevelConfig>> levelsData{"levelconfig", "chapter"};
  ConfigTable<PvpLevelConfig> pvpData{"pvpconfig", "id"};
  ConfigTable<ChapterConfig> chapterData{"chapterconfig", "chapter"};
  ConfigTable<BowConfig> bowData{"bowconfig", "id"};
  ConfigTable<ArrowConfig> arrowData{"arrowconfig", "id"};
  ConfigTable<ComConfig> comData{"comconfig", "id"};
  ConfigTable<QuiverConfig> quiverData{"quiverconfig", "id"};
  ConfigTable<SignConfig> SignData{"signconfig", "day"};
  ConfigTable<HeroConfig> HeroData{"heroconfig", "id"};
  ConfigTable<MissionConfig> MissionData{"missionconfig", "id"};
};

}  // namespace tallowfen
