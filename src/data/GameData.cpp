#include "data/GameData.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "data/ConfigChecker.h"
#include "data/ConfigSchema.h"
#include "data/ShippedConfig.h"
#include "data/UpdateConfig.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"

namespace tallowfen {

namespace {

constexpr const char* kVersionKey = "version";

std::filesystem::path InstalledPath() {
  return engine::Runtime::Current().GetFiles().PersistentDir() / GameData::DBFileName;
}

template <typename Record, typename KeyOf>
void LoadKeyed(engine::SqliteDatabase& db, ConfigTable<Record>& into, KeyOf keyOf) {
  const auto& schema = SchemaOf<Record>();
  for (Record& r : schema.Load(db)) {
    const int key = keyOf(r);
    into.Set(key, std::move(r));
  }
}

}  // namespace

GameData& GameData::GetInstance() { return engine::Runtime::Current().Global<GameData>(); }

// Read under the budget the check proves a database against, so what passed the check reads, and
// nothing else can hold a start for long.
GameData::GameData() : Sql(InstalledPath(), ConfigChecker::CheckLimits()) { overrideDBFile(DBFileName); }

void GameData::overrideDBFile(const std::string& fileName) {
  // The name is joined onto both folders; a name with a folder part would reach outside them.
  const std::filesystem::path name(fileName);
  if (fileName.empty() || name.has_parent_path() || name != name.filename() || fileName == "." ||
      fileName == "..")
    throw std::invalid_argument("database file name must be a plain file name: \"" + fileName +
                                "\"");

  auto& rt = engine::Runtime::Current();
  if (test) rt.Prefs().DeleteAll();
  if (GetClientVersion() == GetLocalVersion()) return;
  // Installed by a newer build: that build's progress goes with it, and copying our older
  // database over it would break both. Nothing is written; the progress store stops the game.
  if (GetLocalVersion() > GetClientVersion()) {
    engine::Log::Warn("installed configuration {} is newer than this build's {}; left untouched", GetLocalVersion(),
                      GetClientVersion());
    return;
  }

  const auto& files = rt.GetFiles();
  const std::filesystem::path source = files.AssetsDir() / name;
  if (!std::filesystem::is_regular_file(source)) {
    engine::Log::Error("ERROR: the file DB named {} doesn't exist in the StreamingAssets Folder, "
                       "please copy it there.",
                       fileName);
    engine::Log::Error("the configuration database \"{}\" is missing from the game's assets; reinstall the game, "
                       "or point --assets-dir at a complete assets folder",
                       source.string());
    return;
  }
  // With its version file, so the update asks for what suits this database (a version file left
  // naming an earlier download would make it believe that download still installed).
  ShippedConfig::Install();
}

bool GameData::ReinstallShipped() { return ShippedConfig::Install(); }

void GameData::GetData() {
  // Read into fresh tables and swap them in at the end: a failing table leaves the maps as they
  // were, and calling this twice does not append every level a second time.
  ConfigTable<std::vector<LevelConfig>> levels{levelsData.TableName(), levelsData.KeyColumn()};
  ConfigTable<PvpLevelConfig> pvp{pvpData.TableName(), pvpData.KeyColumn()};
  ConfigTable<ChapterConfig> chapters{chapterData.TableName(), chapterData.KeyColumn()};
  ConfigTable<BowConfig> bows{bowData.TableName(), bowData.KeyColumn()};
  ConfigTable<ArrowConfig> arrows{arrowData.TableName(), arrowData.KeyColumn()};
  ConfigTable<ComConfig> coms{comData.TableName(), comData.KeyColumn()};
  ConfigTable<QuiverConfig> quivers{quiverData.TableName(), quiverData.KeyColumn()};
  ConfigTable<SignConfig> signs{SignData.TableName(), SignData.KeyColumn()};
  ConfigTable<HeroConfig> heroes{HeroData.TableName(), HeroData.KeyColumn()};
  ConfigTable<MissionConfig> missions{MissionData.TableName(), MissionData.KeyColumn()};

  LoadKeyed(Sql, signs, [](const SignConfig& r) { return r.day; });
  {
    const auto& schema = SchemaOf<LevelConfig>();
    for (LevelConfig& r : schema.Load(Sql))
      levels.GetOrCreate(r.Chapter).push_back(std::move(r));
  }
  LoadKeyed(Sql, chapters, [](const ChapterConfig& r) { return r.Chapter; });
  LoadKeyed(Sql, bows, [](const BowConfig& r) { return r.id; });
  LoadKeyed(Sql, arrows, [](const ArrowConfig& r) { return r.id; });
  LoadKeyed(Sql, coms, [](const ComConfig& r) { return r.id; });
  LoadKeyed(Sql, quivers, [](const QuiverConfig& r) { return r.id; });
  LoadKeyed(Sql, heroes, [](const HeroConfig& r) { return r.id; });
  LoadKeyed(Sql, missions, [](const MissionConfig& r) { return r.id; });
  LoadKeyed(Sql, pvp, [](const PvpLevelConfig& r) { return r.id; });

  levelsData = std::move(levels);
  pvpData = std::move(pvp);
  chapterData = std::move(chapters);
  bowData = std::move(bows);
  arrowData = std::move(arrows);
  comData = std::move(coms);
  quiverData = std::move(quivers);
  SignData = std::move(signs);
  HeroData = std::move(heroes);
  MissionData = std::move(missions);
}

LevelConfig GameData::GetLevelInfo(int chapter, int levelId) const {
  for (const LevelConfig& level : levelsData.at(chapter))
    if (level.id == levelId) return level;
  return LevelConfig{};
}

std::string GameData::GetTaskDesc(int t) {
  switch (t) {
    case 1: return "Require score   :   ";
    case 2: return "More than 9 rings   :   ";
    case 3: return "More than 10 rings   :   ";
    case 4: return "Missing Arrows less than   :   ";
    case 5: return "Hit the bull's eye   :   ";
    default: return "";
  }
}

int GameData::GetLocalVersion() const {
  return engine::Runtime::Current().Prefs().GetInt(kVersionKey, 0);
}

void GameData::SetLocalVersion(int v) { engine::Runtime::Current().Prefs().SetInt(kVersionKey, v); }

}  // namespace tallowfen
