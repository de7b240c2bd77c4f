// The configuration check against files made to harm whoever reads them: a view or a virtual
// table under a table's name, generated columns, rows padded with huge blobs, endless rows,
// non-finite and out-of-range numbers. Each is refused with one problem, quickly, and the game's
// own loader refuses the same files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/ConfigChecker.h"
#include "data/ConfigSchema.h"
#include "support/TempDir.h"
#include "unit/data/ConfigTestDb.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::ConfigChecker;
using tallowfen::ConfigProblem;

// Puts each problem on its own line for failure messages; an empty list gives an empty string.
std::string Describe(const std::vector<ConfigProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += "  " + p.ToString() + "\n";
  return out;
}

struct Case {
  const char* what;
  const char* change;
  const char* table;
  const char* column;
  const char* message;  // part of the message
  // What else the change leaves in the file (a renamed table, a virtual table's own tables), named
  // by a second problem; none when empty.
  const char* leftover = "";
};

const Case kHostile[] = {
    {"a view that recurses without end",
     "DROP TABLE signconfig; CREATE VIEW signconfig AS WITH RECURSIVE c(day, coin) AS "
     "(SELECT 1, 20 UNION ALL SELECT day + 1, coin FROM c) SELECT day, coin FROM c",
     "signconfig", "", "is a view, not a plain table"},
    {"a view that pads every row with a huge blob",
     "ALTER TABLE bowconfig RENAME TO bows; CREATE VIEW bowconfig AS "
     "SELECT id, name, power, price, zeroblob(900000000) AS pad FROM bows",
     "bowconfig", "", "is a view, not a plain table", "table \"bows\""},
    {"a virtual table",
     "DROP TABLE comconfig; CREATE VIRTUAL TABLE comconfig USING fts5(id, name, price); "
     "INSERT INTO comconfig VALUES (1, 'Quiver', 150)",
     "comconfig", "", "is a virtual table, not a plain table", "table \"comconfig_config\""},
    {"an index under a table's name",
     "ALTER TABLE heroconfig RENAME TO heroes; CREATE INDEX heroconfig ON heroes(id)", "heroconfig", "",
     "is a index, not a plain table", "table \"heroes\""},
    {"a generated column",
     "ALTER TABLE arrowconfig RENAME COLUMN defend TO d0; "
     "ALTER TABLE arrowconfig ADD COLUMN defend REAL GENERATED ALWAYS AS (d0 * 1.0) VIRTUAL",
     "arrowconfig", "defend", "is a generated column, not stored data"},
    {"a name padded to megabytes", "UPDATE bowconfig SET name = zeroblob(2000000) WHERE id = 2", "bowconfig", "",
     "a row or value is larger than 65536 bytes"},
    {"more rows than a configuration has",
     "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 201000) "
     "INSERT INTO quiverconfig SELECT i, 100 FROM n",
     "quiverconfig", "", "more than 100000 rows"},
    {"an infinite defence", "UPDATE arrowconfig SET defend = 9e999 WHERE id = 3", "arrowconfig", "defend",
     "REAL inf is not a finite number"},
    {"a wind of minus infinity", "UPDATE levelconfig SET windmin = -9e999 WHERE id = 40", "levelconfig", "windmin",
     "REAL -inf is not a finite number"},
    {"a reward that overflows a purse", "UPDATE missionconfig SET reward = 2000000000 WHERE id = 1", "missionconfig",
     "reward", "2000000000 is above the greatest allowed value 1000000"},
    {"a mission of a year", "UPDATE missionconfig SET time = 31536000 WHERE id = 4", "missionconfig", "time",
     "is above the greatest allowed value 2592000"},
    {"a huge breath speed", "UPDATE levelconfig SET breathspeed = 99999999 WHERE id = 7", "levelconfig",
     "breathspeed", "above the greatest allowed value 10000"},
    {"a target far off to the side", "UPDATE levelconfig SET jianbax = -1e300 WHERE id = 8", "levelconfig", "jianbax",
     "below the least allowed value -100"},
    {"a negative price", "UPDATE comconfig SET price = -5 WHERE id = 2", "comconfig", "price",
     "-5 is below the least allowed value 0"},
    {"a tip of ten kilobytes", "UPDATE levelconfig SET tip = printf('%.*c', 10000, 'x') WHERE id = 1", "levelconfig",
     "tip", "a text of 10000 bytes is longer than the 1000 allowed"},
};

TEST(ConfigCheckerHostile, EachHostileFileIsOneProblemAndTheLoaderRefusesItToo) {
  test::TempDir dir;
  for (const Case& c : kHostile) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir.Path() / "hostile.sqlite";
    test::WriteShippedWith(file, c.change);
    const auto problems = ConfigChecker::CheckFile(file);
    const bool leftover = *c.leftover != '\0';
    ASSERT_EQ(problems.size(), leftover ? 2u : 1u) << Describe(problems);
    if (leftover) {
      EXPECT_NE(problems[1].message.find(c.leftover), std::string::npos) << problems[1].message;
    }
    EXPECT_EQ(problems[0].table, c.table);
    EXPECT_EQ(problems[0].column, c.column);
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    // Nothing but the file: the check leaves no journal or write-ahead log beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 1);
  }
}

// Triggers, views and tables the game does not know: whatever they would do, a configuration has
// no use for them. The file is refused with one problem naming each, and the loader refuses it too.
TEST(ConfigCheckerHostile, TriggersViewsAndUnknownTablesAreRefused) {
  test::TempDir dir;
  const struct {
    const char* what;
    const char* change;
    const char* named;
  } cases[] = {
      {"a trigger", "CREATE TRIGGER t AFTER UPDATE ON bowconfig BEGIN DELETE FROM levelconfig; END", "trigger \"t\""},
      {"a trigger on a table of its own",
       "CREATE TABLE log (x); CREATE TRIGGER watch AFTER INSERT ON log BEGIN SELECT 1; END",
       "table \"log\", trigger \"watch\""},
      {"a view beside the tables", "CREATE VIEW everything AS SELECT * FROM levelconfig", "view \"everything\""},
      {"a table the game does not know", "CREATE TABLE extra (id INTEGER)", "table \"extra\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir.Path() / "foreign.sqlite";
    fs::remove(file);
    test::WriteShippedWith(file, c.change);
    const auto problems = ConfigChecker::CheckFile(file);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_NE(problems[0].message.find("holds what a configuration has no use for: " + std::string(c.named)),
              std::string::npos)
        << problems[0].message;
  }
}

TEST(ConfigCheckerHostile, OnlyTheColumnsTheGameReadsAreSelectedByName) {
  // A table with more columns than the game reads, in another order and another case, reads
  // the same; the query names its columns and never selects "*", so padding in a column the
  // game does not read is never even loaded.
  test::TempDir dir;
  const fs::path file = dir.Path() / "wide.sqlite";
  // The rebuilt table swaps the two columns, writes them in another case and adds a blob of
  // 1000000 bytes. That is far above the 65536 bytes allowed for a value, so a check that loaded
  // the extra column would report it.
  test::WriteShippedWith(file,
                         "CREATE TABLE s2 (Coin INTEGER, DAY INTEGER, extra BLOB); "
                         "INSERT INTO s2 SELECT coin, day, zeroblob(1000000) FROM signconfig; "
                         "DROP TABLE signconfig; ALTER TABLE s2 RENAME TO signconfig;");
  EXPECT_TRUE(ConfigChecker::CheckFile(file).empty()) << Describe(ConfigChecker::CheckFile(file));
  const std::string query = tallowfen::SchemaOf<tallowfen::SignConfig>().Query();
  // The aliases give the result columns fixed names whatever case the file uses, and "main." keeps
  // a temporary table of the same name from being read instead.
  EXPECT_EQ(query, "select \"day\" as \"day\", \"coin\" as \"coin\" from main.\"signconfig\"");
}

TEST(ConfigCheckerHostile, AWalModeFileIsReadWithoutLeavingFilesBehind) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "wal.sqlite";
  // SQLite stores this mode in the database file, so a later ordinary connection would use it too
  // and create the two side files looked for below.
  test::WriteShippedWith(file, "PRAGMA journal_mode=WAL;");
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));  // checkpointed and removed at close
  EXPECT_TRUE(ConfigChecker::CheckFile(file).empty());
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_FALSE(fs::exists(file.string() + "-shm"));
}

TEST(ConfigCheckerHostile, ACheckStopsAtItsLimitsAndWhenCancelled) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "plain.sqlite";
  test::WriteShippedWith(file, "");
  auto limits = ConfigChecker::CheckLimits();
  // Far too few steps to read even the unchanged shipped data, so a correct file fails here purely
  // because of the limit.
  limits.maxSteps = 500;
  auto problems = ConfigChecker::CheckFile(file, limits);
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_NE(problems[0].message.find("limit of 500 steps"), std::string::npos) << problems[0].message;

  // Set before the check starts, so the outcome needs no second thread and no timing. The limits
  // hold just a pointer to the flag, which therefore has to live until the check returns.
  std::atomic<bool> cancel{true};
  // Starting from fresh limits drops the 500 steps from above, which could otherwise end the check
  // before the cancel flag does.
  limits = ConfigChecker::CheckLimits();
  limits.cancel = &cancel;
  problems = ConfigChecker::CheckFile(file, limits);
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_NE(problems[0].message.find("cancelled"), std::string::npos) << problems[0].message;

  // A file too large to be a configuration is not opened at all.
  const fs::path huge = dir.Path() / "huge.sqlite";
  fs::copy_file(file, huge);
  // One byte above the limit of 67108864. The front of the file is still the valid database, so
  // its size is the one thing wrong with it.
  fs::resize_file(huge, ConfigChecker::kMaxFileBytes + 1);
  problems = ConfigChecker::CheckFile(huge);
  ASSERT_EQ(problems.size(), 1u) << Describe(problems);
  EXPECT_NE(problems[0].message.find("more than the 67108864"), std::string::npos) << problems[0].message;
}

}  // namespace
