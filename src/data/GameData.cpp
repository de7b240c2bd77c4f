#include "data/GameData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <stdexcept>
#include <system_error>

#include "data/ConfigChecker.h"
#include "data/ConfigSchema.h"
#include "data/ShippedConfig.h"
#include "data/UpdateConfig.h"
#include "engine/Files.h"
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

// The tables as read from one database file, shared by every run of the process that finds the
// very same bytes in its file (the balance tool starts thousands of runs on the shipped database,
// and reading it costs a round's worth of frames). Only a read that logged nothing is kept, so a
// run still hears about a flawed database.
struct LoadedTables {
  ConfigTable<std::vector<LevelConfig>> levels;
  ConfigTable<PvpLevelConfig> pvp;
  ConfigTable<ChapterConfig> chapters;
  ConfigTable<BowConfig> bows;
  ConfigTable<ArrowConfig> arrows;
  ConfigTable<ComConfig> coms;
  ConfigTable<QuiverConfig> quivers;
  ConfigTable<SignConfig> signs;
  ConfigTable<HeroConfig> heroes;
  ConfigTable<MissionConfig> missions;
};

// Found by the whole content, wherever the file lies (each run has a data folder of its own).
class LoadedDatabases {
 public:
  std::shared_ptr<const LoadedTables> Find(const std::string& bytes) {
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
      if (e.bytes == bytes) return e.tables;
    return nullptr;
  }
  void Keep(std::string bytes, std::shared_ptr<const LoadedTables> tables) {
    std::lock_guard lock(mutex_);
    // A handful at most: the shipped database and an update or two.
    if (entries_.size() >= kKept) entries_.erase(entries_.begin());
    entries_.push_back({std::move(bytes), std::move(tables)});
  }

 private:
  static constexpr std::size_t kKept = 4;
  struct Entry {
    std::string bytes;
    std::shared_ptr<const LoadedTables> tables;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

LoadedDatabases& Loaded() {
  static LoadedDatabases databases;
  return databases;
}

// The file's bytes when it is a plain file of a database's size; nothing otherwise (the reading
// proper then reports whatever stands there).
std::optional<std::string> BytesForReuse(const std::filesystem::path& file) {
  constexpr std::uintmax_t kMaxBytes = 16u << 20;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaxBytes || ec)
    return std::nullopt;
  try {
    return engine::Files::TryReadAll(file, kMaxBytes);
  } catch (const engine::FileError&) {
    return std::nullopt;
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
  const std::optional<std::string> bytes = BytesForReuse(Sql.FilePath());
  if (bytes) {
    if (std::shared_ptr<const LoadedTables> known = Loaded().Find(*bytes)) {
      levelsData = known->levels;
      pvpData = known->pvp;
      chapterData = known->chapters;
      bowData = known->bows;
      arrowData = known->arrows;
      comData = known->coms;
      quiverData = known->quivers;
      SignData = known->signs;
      HeroData = known->heroes;
      MissionData = known->missions;
      return;
    }
  }
  const std::uint64_t linesBefore = engine::Log::LinesOnThisThread();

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

  if (bytes && engine::Log::LinesOnThisThread() == linesBefore)
    Loaded().Keep(*bytes,
                  std::make_shared<const LoadedTables>(LoadedTables{levelsData, pvpData, chapterData, bowData, arrowData,
                                                                    comData, quiverData, SignData, HeroData,
                                                                    MissionData}));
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
