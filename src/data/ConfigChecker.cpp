/*
 * Checks a configuration database before use and collects what is wrong with it as a list of
 * problems. CheckFile first tests the file's size and integrity, then loads the ten tables into
 * typed records, closes the database and runs the value checks on those records in memory.
 * Failures that stop the reading return early with the problems found so far, while bad values are
 * gathered so that one run reports many of them. The checks depend on each other through the bows:
 * their best power bounds the target distances of levels and PVP stages, and their prices feed the
 * walk over the campaign's income.
 */
#include "data/ConfigChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <string>
#include <utility>

#include "data/ConfigSchema.h"
#include "engine/Files.h"

namespace tallowfen {

namespace {

using Problems = std::vector<ConfigProblem>;

// A table as read for checking: its readable rows with their 1-based positions, and the keys of
// rows that had a bad cell (already reported; they still count as present).
template <typename Record>
struct Loaded {
  // Stays false when the table could not be selected. The later checks then skip their search for
  // missing rows, so one broken table does not also produce a complaint for each key it should
  // hold.
  bool readable = false;
  std::vector<std::pair<int, Record>> rows;
  std::set<int> unreadableKeys;

  // Lets the searches for missing keys tell a row that is absent from one that is there but had a
  // bad cell.
  bool Holds(int key) const { return unreadableKeys.count(key) != 0; }
};

// Thrown out of the table loads when a statement ran past its budget: the rest of the file is
// not worth reading, the check ends with that one problem.
struct CheckAborted {};

// Turns one table into records without letting a bad row or a failed statement hide the rest. An
// ordinary database error marks just this table as unreadable and the caller goes on to the next
// one; an exceeded limit is reported and then leaves through CheckAborted, which CheckFile
// catches.
template <typename Record>
Loaded<Record> Load(engine::SqliteDatabase& db, Problems& problems) {
  const auto& schema = SchemaOf<Record>();
  Loaded<Record> out;
  std::optional<engine::SqliteTable> selected;
  try {
    selected = schema.Select(db, problems);
  } catch (const engine::SqliteLimitError& e) {
    problems.push_back({schema.Table(), 0, {}, {}, std::string("cannot be read: ") + e.what()});
    throw CheckAborted{};
  } catch (const engine::SqliteException& e) {
    problems.push_back({schema.Table(), 0, {}, {}, std::string("cannot be read: ") + e.what()});
    return out;
  }
  // Nothing was selected although no exception came; the problem list was handed to Select, so
  // nothing is added here and the table stays unreadable.
  if (!selected) return out;
  const engine::SqliteTable& result = *selected;
  out.readable = true;
  for (std::size_t i = 0; i < result.Rows.size(); ++i) {
    Record r;
    if (schema.Read(result, i, r, problems)) {
      out.rows.emplace_back(static_cast<int>(i) + 1, r);
      continue;
    }
    // The row is dropped, but its key is read once more by itself. A bow with id 3 and a text in
    // its price column is thus reported for the price alone, not also as a missing bow 3. If the
    // key cell is unreadable too, nothing is remembered and the key can be reported as missing.
    int key = 0;
    const auto keyCell = result.Rows[i].find(schema.KeyColumn());
    if (keyCell != result.Rows[i].end() && ReadIntCell(keyCell->second, key).empty())
      out.unreadableKeys.insert(key);
  }
  return out;
}

// Adds a problem tied to a place in Record's table. Row 0 with an empty key is used for rows that
// ought to exist but don't, since real positions start at 1.
template <typename Record>
void AtRow(Problems& problems, int row, const std::string& key, const std::string& column,
           std::string message) {
  problems.push_back({SchemaOf<Record>().Table(), row, key, column, std::move(message)});
}

template <typename Record>
std::string KeyText(int key) {
  return SchemaOf<Record>().KeyColumn() + " " + std::to_string(key);
}

// Reports repeated keys and keys of [first, last] that the table lacks; returns key -> record.
template <typename Record, typename KeyOf>
std::map<int, std::pair<int, Record>> Index(const Loaded<Record>& table, KeyOf keyOf, int first,
                                            int last, const char* why, Problems& problems) {
  // The first row with a key wins and later ones are reported and left out, so the value checks
  // that run on this map see one record per key. With ids 1, 2, 2, 4 and a required range of 1 to
  // 4, the third row is reported as a repeat of row 2 and id 3 as missing. Keys outside the range
  // stay in the map and have their values checked as well.
  std::map<int, std::pair<int, Record>> byKey;
  if (!table.readable) return byKey;
  const std::string& keyColumn = SchemaOf<Record>().KeyColumn();
  for (const auto& [row, record] : table.rows) {
    const int key = keyOf(record);
    auto [it, inserted] = byKey.emplace(key, std::make_pair(row, record));
    if (!inserted)
      AtRow<Record>(problems, row, KeyText<Record>(key), keyColumn,
                    fmt::format("{} {} appears again (first at row {})", keyColumn, key,
                                it->second.first));
  }
  for (int key = first; key <= last; ++key)
    if (!byKey.count(key) && !table.Holds(key))
      AtRow<Record>(problems, 0, {}, keyColumn,
                    fmt::format("no row with {} {} ({})", keyColumn, key, why));
  return byKey;
}

// Takes doubles so that the same test serves whole and real columns; an int converts to double
// without loss. The minimum itself is allowed.
template <typename Record>
void RequireAtLeast(Problems& problems, int row, int key, const char* column, double value,
                    double minimum) {
  if (value < minimum)
    AtRow<Record>(problems, row, KeyText<Record>(key), column,
                  fmt::format("{} is below the least allowed value {}", value, minimum));
}

// The three tests are independent, so one row can yield several problems. Equal bounds are
// accepted and describe a constant wind; a windmin of 5 with a windmax of 3 is reported at
// windmin.
template <typename Record>
void CheckWind(Problems& problems, int row, int key, double windMin, double windMax) {
  RequireAtLeast<Record>(problems, row, key, "windmin", windMin, 0.0);
  if (windMin > windMax)
    AtRow<Record>(problems, row, KeyText<Record>(key), "windmin",
                  fmt::format("{} is above windmax {}", windMin, windMax));
  if (windMax > ConfigChecker::kMaxWind)
    AtRow<Record>(problems, row, KeyText<Record>(key), "windmax",
                  fmt::format("{} is above the strongest wind {}", windMax, ConfigChecker::kMaxWind));
}

// A bestPower of 0 means that no usable bow was read. The reach test is then left out, because
// otherwise each distance would be blamed for a fault in the bow table. A distance equal to the
// best power is still in reach.
template <typename Record>
void CheckDistance(Problems& problems, int row, int key, double distance, int bestPower) {
  if (distance <= 0.0)
    AtRow<Record>(problems, row, KeyText<Record>(key), "jianbadistance",
                  fmt::format("{} is not a distance in front of the shooter", distance));
  else if (bestPower > 0 && !BowReaches(bestPower, distance))
    AtRow<Record>(problems, row, KeyText<Record>(key), "jianbadistance",
                  fmt::format("{} is beyond the best bow's power {}", distance, bestPower));
}

// True for 5, 10, 15, 20 and 25 but not for 30, and likewise in the following chapters: the level
// that ends a chapter is an ordinary one with tasks and stars.
bool IsBonusLevel(int id) { return id % 5 == 0 && id % 30 != 0; }

// Coins a won level pays at the least: one star on an ordinary level (1.2 times the task-one
// score, rounded up in single precision as the game does), the level id on a bonus level.
int LeastCoins(const LevelConfig& level) {
  if (IsBonusLevel(level.id)) return level.id;
  // The float arithmetic matters at whole results. A score of 10 gives exactly 12, but 1.2f is
  // slightly more than 1.2, so a score of 50 gives just over 60 and is rounded up to 61. Computing
  // in double would change such sums.
  return static_cast<int>(std::ceil(1.2f * static_cast<float>(level.TaskOneScore)));
}

// Checks a second or third task for being possible at all. Types 2, 3 and 5 need a count between 1
// and the level's shots, so 9 with 8 shots is reported. Type 4 asks for fewer than num misses: 1
// means no miss, and 0 could never be met. It has no upper bound here.
void CheckTask(Problems& problems, int row, const LevelConfig& level, const char* typeColumn,
               const char* numColumn, int type, int num) {
  const std::string key = KeyText<LevelConfig>(level.id);
  switch (type) {
    case 2:
    case 3:
    case 5:
      if (num < 1 || num > level.HitChance)
        AtRow<LevelConfig>(problems, row, key, numColumn,
                           fmt::format("{} cannot be reached with {} shots", num, level.HitChance));
      break;
    case 4:
      if (num < 1)
        AtRow<LevelConfig>(problems, row, key, numColumn,
                           fmt::format("fewer than {} misses can never happen", num));
      break;
    case 1:
      AtRow<LevelConfig>(problems, row, key, typeColumn,
                         "type 1 (score) only counts for task one; this task could never complete");
      break;
    default:
      AtRow<LevelConfig>(problems, row, key, typeColumn,
                         fmt::format("{} is not a task type (2 to 5)", type));
  }
}

// Works on the raw rows instead of an Index map, so a repeated id is reported and that row's other
// columns are still checked.
void CheckLevels(const Loaded<LevelConfig>& levels, int bestPower, Problems& problems) {
  if (!levels.readable) return;
  constexpr int kPerChapter = ConfigChecker::kLevelsPerChapter;
  std::map<int, int> firstRowOfId;
  for (const auto& [row, l] : levels.rows) {
    const std::string key = KeyText<LevelConfig>(l.id);
    auto [it, inserted] = firstRowOfId.emplace(l.id, row);
    if (!inserted)
      AtRow<LevelConfig>(problems, row, key, "id",
                         fmt::format("id {} appears again (first at row {})", l.id, it->second));

    if (l.id < 1 || l.id > ConfigChecker::kChapters * kPerChapter)
      AtRow<LevelConfig>(problems, row, key, "id",
                         fmt::format("no chapter holds level id {}", l.id));
    else {
      // Subtracting 1 first keeps a chapter's last level in its own chapter: with 30 levels per
      // chapter, id 30 gives chapter 1 and id 31 chapter 2. Id 47 gives chapter 2 and, below,
      // place 47 - 30 = 17. The range test above must come first, as ids outside it belong to no
      // chapter.
      const int chapter = (l.id - 1) / kPerChapter + 1;
      if (l.Chapter != chapter)
        AtRow<LevelConfig>(problems, row, key, "chapter",
                           fmt::format("{} is not the chapter {} that holds level id {}",
                                       l.Chapter, chapter, l.id));
      const int number = l.id - (chapter - 1) * kPerChapter;
      if (l.Level != number)
        AtRow<LevelConfig>(problems, row, key, "level",
                           fmt::format("{} is not the level's place {} in its chapter", l.Level,
                                       number));
    }

    RequireAtLeast<LevelConfig>(problems, row, l.id, "hitchance", l.HitChance, 1);
    RequireAtLeast<LevelConfig>(problems, row, l.id, "arrownum", l.ArrowNum, 1);
    RequireAtLeast<LevelConfig>(problems, row, l.id, "jianbatype", l.JianbaMode, 1);
    CheckWind<LevelConfig>(problems, row, l.id, l.WindMin, l.WindMax);
    CheckDistance<LevelConfig>(problems, row, l.id, l.JianBaDistance, bestPower);

    // Bonus levels are left out because their pay does not depend on the tasks. A level without
    // shots is left out because hitchance was already reported, and its task bounds would only
    // repeat that.
    if (!IsBonusLevel(l.id) && l.HitChance >= 1) {
      // A shot scores 10 at the most, so 6 shots allow a target score of 1 to 60.
      if (l.TaskOneScore < 1 || l.TaskOneScore > 10 * l.HitChance)
        AtRow<LevelConfig>(problems, row, key, "taskonescore",
                           fmt::format("{} cannot be scored with {} shots", l.TaskOneScore,
                                       l.HitChance));
      CheckTask(problems, row, l, "tasktwotype", "tasktwoscore", l.TaskTwoType, l.TaskTwoNum);
      CheckTask(problems, row, l, "taskthreetype", "taskthreescore", l.TaskThreeType,
                l.TaskThreeNum);
    }
  }
  // Names the gaps chapter by chapter. An id whose row had a bad cell counts as present, since
  // that row has its own problem.
  for (int chapter = 1; chapter <= ConfigChecker::kChapters; ++chapter)
    for (int id = (chapter - 1) * kPerChapter + 1; id <= chapter * kPerChapter; ++id)
      if (!firstRowOfId.count(id) && !levels.Holds(id))
        AtRow<LevelConfig>(problems, 0, {}, "id",
                           fmt::format("chapter {} has no level with id {}", chapter, id));
}

// Walks the levels in play order and checks that, whenever a level needs a stronger bow, a
// player who won every earlier level with one star has earned enough to have bought it.
void CheckBowEconomy(const Loaded<LevelConfig>& levels,
                     const std::map<int, std::pair<int, BowConfig>>& bows, Problems& problems) {
  // Without the new player's bow there is no start to count from (reported on its own).
  if (!levels.readable || !bows.count(1)) return;
  // Sorted by id, because the rows may be stored in another order than the one they are played in.
  // Of rows with the same id the first is kept, so its pay is counted once.
  std::map<int, std::pair<int, LevelConfig>> byId;
  for (const auto& entry : levels.rows) byId.emplace(entry.second.id, entry);

  // Total income, never reduced by purchases; it is compared with the total price of the needed
  // bows instead.
  long long earned = ConfigChecker::kStartCoins;
  std::set<int> needed;  // bows bought so far, beyond the new player's bow 1
  std::set<int> reported;
  for (const auto& [id, entry] : byId) {
    const auto& [row, level] = entry;
    const BowConfig* cheapest = nullptr;
    for (const auto& [bowId, bowEntry] : bows) {
      const BowConfig& bow = bowEntry.second;
      // The strict comparison keeps the bow with the lower id when two that reach cost the same,
      // as the map is walked in id order.
      if (bow.Reaches(level.JianBaDistance) && (!cheapest || bow.Price < cheapest->Price))
        cheapest = &bow;
    }
    // No bow at all means the target lies beyond every power, which is CheckDistance's matter. Bow
    // 1 is already owned and adds no cost.
    if (cheapest && cheapest->id != 1) {
      needed.insert(cheapest->id);
      long long cost = 0;
      for (int bowId : needed) cost += bows.at(bowId).second.Price;
      // The insert runs only when the coins fall short, so a bow is reported once, at the first
      // level where it cannot be paid. If the bows needed so far cost 150 and 100 and 200 coins
      // were earned, 250 is above 200 and the level is named.
      if (cost > earned && reported.insert(cheapest->id).second)
        AtRow<LevelConfig>(
            problems, row, KeyText<LevelConfig>(id), "jianbadistance",
            fmt::format("distance {} needs bow {} (power {}); the bows needed so far cost {} "
                        "coins, but one star on every earlier level pays only {} (with the {} "
                        "a new player starts with)",
                        level.JianBaDistance, cheapest->id, cheapest->Power, cost, earned,
                        ConfigChecker::kStartCoins));
    }
    // Added after the test, so a level's own reward cannot help to buy the bow it requires.
    earned += LeastCoins(level);
  }
}

// Table names are compared in lower case because SQLite ignores ASCII case in them. The cast to
// unsigned char is needed, as std::tolower is undefined for negative char values.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every name the configuration's tables go by.
template <typename... Records>
std::set<std::string> KnownTables() {
  std::set<std::string> names;
  (names.insert(Lower(SchemaOf<Records>().Table())), ...);
  return names;
}

// A configuration is its ten tables and nothing else: a trigger, a view or a table the game does
// not know has no business in it (what it would do when the file is read or written later is
// anybody's guess), so the file is refused with one problem naming them all. A view standing
// under one of the ten names is the table check's problem already.
void CheckNothingElse(engine::SqliteDatabase& db, const std::set<std::string>& known, Problems& problems) {
  // SQLite reserves names starting with sqlite_ for its own tables, so these are skipped. The
  // underscore is escaped because LIKE would otherwise let it stand for any character and skip a
  // name such as sqlitex as well. Indexes are not asked for, and the ordering keeps the message
  // the same from run to run.
  const auto entries = db.ExecuteOnOpen(
      "select type, name from main.sqlite_schema where type in ('table', 'view', 'trigger') and name not like "
      "'sqlite\\_%' escape '\\' order by type, name");
  std::string foreign;
  for (const engine::SqliteRow& row : entries.Rows) {
    const auto* type = std::get_if<std::string>(&row.at("type"));
    const auto* name = std::get_if<std::string>(&row.at("name"));
    if (!type || !name) continue;
    // A trigger is foreign even if it bears the name of a known table; tables and views are
    // matched by name alone.
    if (*type != "trigger" && known.count(Lower(*name))) continue;
    // Names shortened: the file's author chose them.
    foreign += fmt::format("{}{} \"{}\"", foreign.empty() ? "" : ", ", *type, name->substr(0, 40));
  }
  if (!foreign.empty())
    problems.push_back({db.FilePath().string(), 0, {}, {}, "holds what a configuration has no use for: " + foreign});
}

}  // namespace

// Bounds what one file can cost in time and memory. The shifts give 16 MiB for a result and 64 KiB
// for a value. When a table load exceeds a limit, the whole check ends there.
engine::SqliteLimits ConfigChecker::CheckLimits() {
  engine::SqliteLimits limits;
  limits.maxSteps = 100'000'000;
  limits.maxSeconds = 10.0;
  limits.maxResultBytes = 16u << 20;
  limits.maxRows = 100'000;
  limits.maxValueBytes = 64 << 10;  // also the largest row: a configuration row is a few hundred bytes
  return limits;
}

// Returns the problems in the order they were found; an empty list means that none of the checks
// objected. Everything up to the closing of the database can end the check early, and nothing
// after it does.
std::vector<ConfigProblem> ConfigChecker::CheckFile(const std::filesystem::path& file,
                                                    const engine::SqliteLimits& limits) {
  Problems problems;
  // With an error code a missing file does not throw here; the failed size query is passed over
  // and opening the file decides. A file of exactly kMaxFileBytes is still accepted.
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxFileBytes) {
    problems.push_back({file.string(), 0, {}, {},
                        fmt::format("the file has {} bytes, more than the {} a configuration may have", size,
                                    kMaxFileBytes)});
    return problems;
  }
  engine::SqliteDatabase db(file, limits);
  try {
    db.Open();
  } catch (const engine::FileError& e) {
    // A folder, a FIFO, a device: nothing to open as a database.
    problems.push_back({file.string(), 0, {}, {}, e.what()});
    return problems;
  } catch (const engine::SqliteException& e) {
    problems.push_back({file.string(), 0, {}, {}, e.what()});
    return problems;
  }
  try {
    // Every page and cell well-formed before anything is taken from them.
    const auto integrity = db.ExecuteOnOpen("pragma quick_check(1)");
    const auto* verdict =
        integrity.Rows.empty() ? nullptr : std::get_if<std::string>(&integrity.Rows.front().begin()->second);
    if (!verdict || *verdict != "ok")
      throw engine::SqliteException("the database is damaged: " + (verdict ? *verdict : std::string("no verdict")));
  } catch (const engine::SqliteException& e) {
    problems.push_back({file.string(), 0, {}, {}, e.what()});
    return problems;
  }

  // Declared outside the try block because the records are needed long after the reading is over.
  Loaded<SignConfig> signs;
  Loaded<LevelConfig> levels;
  Loaded<ChapterConfig> chapters;
  Loaded<BowConfig> bows;
  Loaded<ArrowConfig> arrows;
  Loaded<ComConfig> coms;
  Loaded<QuiverConfig> quivers;
  Loaded<HeroConfig> heroes;
  Loaded<MissionConfig> missions;
  Loaded<PvpLevelConfig> pvps;
  try {
    signs = Load<SignConfig>(db, problems);
    levels = Load<LevelConfig>(db, problems);
    chapters = Load<ChapterConfig>(db, problems);
    bows = Load<BowConfig>(db, problems);
    arrows = Load<ArrowConfig>(db, problems);
    coms = Load<ComConfig>(db, problems);
    quivers = Load<QuiverConfig>(db, problems);
    heroes = Load<HeroConfig>(db, problems);
    missions = Load<MissionConfig>(db, problems);
    pvps = Load<PvpLevelConfig>(db, problems);
    CheckNothingElse(db,
                     KnownTables<SignConfig, LevelConfig, ChapterConfig, BowConfig, ArrowConfig, ComConfig,
                                 QuiverConfig, HeroConfig, MissionConfig, PvpLevelConfig>(),
                     problems);
  } catch (const CheckAborted&) {
    // Load has already added the problem before it threw, so nothing is added here.
    return problems;
  } catch (const engine::SqliteException& e) {
    // Load deals with failed selects itself; an error while listing the file's other contents ends
    // up here.
    problems.push_back({file.string(), 0, {}, {}, e.what()});
    return problems;
  }
  // The records hold all that the remaining checks need, so the file is released before they run.
  db.Close();

  // The pattern for the simple tables: Index reports repeats and gaps, then the values of the rows
  // it kept are checked.
  const auto signByDay =
      Index(signs, [](const SignConfig& r) { return r.day; }, 1, 7, "the sign-in week", problems);
  for (const auto& [day, entry] : signByDay)
    RequireAtLeast<SignConfig>(problems, entry.first, day, "coin", entry.second.coin, 1);

  const auto bowById =
      Index(bows, [](const BowConfig& r) { return r.id; }, 1, 4, "the shop's bows", problems);
  // Must be complete before the level and PVP checks, which take it as the farthest distance a
  // target may have. It stays 0 when no bow was readable.
  int bestPower = 0;
  for (const auto& [id, entry] : bowById) {
    RequireAtLeast<BowConfig>(problems, entry.first, id, "power", entry.second.Power, 1);
    RequireAtLeast<BowConfig>(problems, entry.first, id, "price", entry.second.Price, 1);
    bestPower = std::max(bestPower, entry.second.Power);
  }

  CheckLevels(levels, bestPower, problems);
  CheckBowEconomy(levels, bowById, problems);

  const auto chapterByNumber =
      Index(chapters, [](const ChapterConfig& r) { return r.Chapter; }, 1, kChapters,
            "the world map's chapters", problems);
  if (chapters.readable) {
    std::set<int> withLevels;
    for (const auto& entry : levels.rows) withLevels.insert(entry.second.Chapter);
    // A missing chapter within 1 to kChapters was already reported by Index, so this adds only
    // chapter numbers outside that range which some level refers to.
    for (int chapter : withLevels)
      if ((chapter < 1 || chapter > kChapters) && !chapterByNumber.count(chapter))
        AtRow<ChapterConfig>(problems, 0, {}, "chapter",
                             fmt::format("no row for chapter {}, which has levels", chapter));
    // Stars come from the previous chapter's ordinary levels, three each: every fifth level
    // but the last is a bonus level without stars, which leaves 25.
    constexpr int kBonusLevels = kLevelsPerChapter / 5 - 1;
    // With 30 levels per chapter, 30 / 5 - 1 = 5 are bonus levels, and the 25 others hold 75
    // stars. A higher demand could never be met and would keep the chapter closed.
    constexpr int kMostStars = (kLevelsPerChapter - kBonusLevels) * 3;
    for (const auto& [chapter, entry] : chapterByNumber)
      if (entry.second.UnlockStarNum < 0 || entry.second.UnlockStarNum > kMostStars)
        AtRow<ChapterConfig>(problems, entry.first, KeyText<ChapterConfig>(chapter), "unlockstar",
                             fmt::format("{} is not between 0 and the {} stars a chapter holds",
                                         entry.second.UnlockStarNum, kMostStars));
  }

  const auto arrowById = Index(arrows, [](const ArrowConfig& r) { return r.id; }, 1, 6,
                               "the plain arrow and the five special arrows", problems);
  for (const auto& [id, entry] : arrowById) {
    const ArrowConfig& a = entry.second;
    // No upper limit is checked: a share above 1 passes.
    RequireAtLeast<ArrowConfig>(problems, entry.first, id, "defend", a.Defend, 0.0);
    if (id == 1 && a.Defend != 0.0)
      AtRow<ArrowConfig>(problems, entry.first, KeyText<ArrowConfig>(id), "defend",
                         fmt::format("{}: the plain arrow cancels no wind", a.Defend));
    // The plain arrow is never sold, so only it may be free.
    RequireAtLeast<ArrowConfig>(problems, entry.first, id, "price", a.Price, id == 1 ? 0 : 1);
  }

  const auto comById = Index(coms, [](const ComConfig& r) { return r.id; }, 1, 5,
                             "the shop's aids", problems);
  for (const auto& [id, entry] : comById)
    RequireAtLeast<ComConfig>(problems, entry.first, id, "price", entry.second.Price, 1);

  const auto quiverById = Index(quivers, [](const QuiverConfig& r) { return r.id; }, 1, 5,
                                "the quiver upgrades", problems);
  for (const auto& [id, entry] : quiverById)
    RequireAtLeast<QuiverConfig>(problems, entry.first, id, "price", entry.second.Price, 1);

  const auto heroById =
      Index(heroes, [](const HeroConfig& r) { return r.id; }, 1, 2, "the shop's heroes", problems);
  for (const auto& [id, entry] : heroById)
    RequireAtLeast<HeroConfig>(problems, entry.first, id, "price", entry.second.price, 1);

  const auto missionById = Index(missions, [](const MissionConfig& r) { return r.id; }, 1, 4,
                                 "the mission kinds", problems);
  for (const auto& [id, entry] : missionById) {
    RequireAtLeast<MissionConfig>(problems, entry.first, id, "reward", entry.second.reward, 1);
    RequireAtLeast<MissionConfig>(problems, entry.first, id, "time", entry.second.time, 1);
  }

  const auto pvpById = Index(pvps, [](const PvpLevelConfig& r) { return r.id; }, 1, 4,
                             "the PVP stage carousel", problems);
  // Stages follow the same wind and distance rules as campaign levels, including the best bow's
  // power, but have no tasks or shot count to check.
  for (const auto& [id, entry] : pvpById) {
    const PvpLevelConfig& s = entry.second;
    const int row = entry.first;
    const std::string key = KeyText<PvpLevelConfig>(id);
    RequireAtLeast<PvpLevelConfig>(problems, row, id, "fee", s.Fee, 1);
    RequireAtLeast<PvpLevelConfig>(problems, row, id, "jianbatype", s.JianbaMode, 1);
    if (s.JianbaMode == 4)
      AtRow<PvpLevelConfig>(problems, row, key, "jianbatype",
                            "an animal target falls after the first hit and PVP does not "
                            "replace it");
    if (s.Level < 1 || s.Level > kMaxPvpLevel)
      AtRow<PvpLevelConfig>(problems, row, key, "level",
                            fmt::format("{} is not an opponent strength from 1 to {}", s.Level,
                                        kMaxPvpLevel));
    CheckWind<PvpLevelConfig>(problems, row, id, s.WindMin, s.WindMax);
    CheckDistance<PvpLevelConfig>(problems, row, id, s.JianBaDistance, bestPower);
  }
  return problems;
}

}  // namespace tallowfen
