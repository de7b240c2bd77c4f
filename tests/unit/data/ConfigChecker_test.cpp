// The configuration check: the shipped database is clean, and each kind of fault in an
// otherwise shipped database is reported once, at its table, row and column.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "data/ConfigChecker.h"
#include "support/TempDir.h"
#include "unit/data/ConfigTestDb.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::ConfigChecker;
using tallowfen::ConfigProblem;

// Gives one indented line per problem and an empty string for an empty list. Tests stream it into
// their assertions, so a wrong problem count shows which problems were found.
std::string Describe(const std::vector<ConfigProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += "  " + p.ToString() + "\n";
  return out;
}

// The fault cases below rest on this one: they expect exactly one problem after one change, which
// can only hold if the unchanged content yields none.
TEST(ConfigChecker, TheShippedDatabaseIsClean) {
  const auto problems = ConfigChecker::CheckFile(test::ShippedDatabase());
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// Each case appends its SQL to the shipped SQL, builds a database from the result and expects
// exactly one problem from CheckFile. A change must therefore break a single rule; one that upset
// a second rule as well would fail the size check.
TEST(ConfigChecker, EachFaultIsReportedAtItsTableRowAndColumn) {
  struct Case {
    // Runs after the shipped SQL. The loop adds the closing semicolon, so only a case with several
    // statements needs semicolons of its own.
    const char* change;
    // Where the problem is reported, which need not be the table that was changed: raising a price
    // in bowconfig is reported at level 97 of levelconfig.
    const char* table;
    // 0 stands for a fault that belongs to no single row, such as a missing key, table or column.
    int row;  // the shipped tables list their rows in id order, so row = id
    // Empty when the table as a whole cannot be read.
    const char* column;
    const char* message;  // part of the message
  };
  // The level cases fit thirty ids to a chapter: id 30 is the last of chapter 1, id 44 has place
  // 44 - 30 = 14 in chapter 2, and id 77 falls in chapter 3 (61 to 90). In the bow case, 5700
  // coins less the 4000 for bow 4 leaves 1700 for bows 2 and 3. The comconfig case recreates the
  // table without a key constraint, so SQLite accepts id 2 twice, and it keeps ids 1 to 5 so that
  // no missing key is reported as well.
  const Case cases[] = {
      // Keys the game looks up.
      {"DELETE FROM signconfig WHERE day = 7", "signconfig", 0, "day", "no row with day 7"},
      {"DELETE FROM arrowconfig WHERE id = 6", "arrowconfig", 0, "id", "no row with id 6"},
      {"DELETE FROM quiverconfig WHERE id = 5", "quiverconfig", 0, "id", "no row with id 5"},
      {"DELETE FROM comconfig WHERE id = 3", "comconfig", 0, "id", "no row with id 3"},
      {"DELETE FROM heroconfig WHERE id = 2", "heroconfig", 0, "id", "no row with id 2"},
      {"DELETE FROM missionconfig WHERE id = 4", "missionconfig", 0, "id", "no row with id 4"},
      {"DELETE FROM pvpconfig WHERE id = 1", "pvpconfig", 0, "id", "no row with id 1"},
      {"DELETE FROM bowconfig WHERE id = 1", "bowconfig", 0, "id", "no row with id 1"},
      {"DELETE FROM chapterconfig WHERE chapter = 3", "chapterconfig", 0, "chapter",
       "no row with chapter 3"},
      {"DELETE FROM levelconfig WHERE id = 77", "levelconfig", 0, "id",
       "chapter 3 has no level with id 77"},
      // Tables, columns and cells.
      {"DROP TABLE missionconfig", "missionconfig", 0, "",
       "cannot be read: no such table: missionconfig"},
      {"ALTER TABLE heroconfig DROP COLUMN price", "heroconfig", 0, "price", "column is missing"},
      {"UPDATE levelconfig SET windmax = 'strong' WHERE id = 3", "levelconfig", 3, "windmax",
       "expected REAL, found TEXT \"strong\""},
      {"UPDATE bowconfig SET power = 'far' WHERE id = 2", "bowconfig", 2, "power",
       "expected INTEGER, found TEXT \"far\""},
      // Where levels sit.
      {"UPDATE levelconfig SET chapter = 2 WHERE id = 30", "levelconfig", 30, "chapter",
       "not the chapter 1 that holds level id 30"},
      {"UPDATE levelconfig SET level = 5 WHERE id = 44", "levelconfig", 44, "level",
       "not the level's place 14"},
      // Value ranges.
      {"UPDATE levelconfig SET jianbadistance = 55 WHERE id = 110", "levelconfig", 110,
       "jianbadistance", "beyond the best bow's power 50"},
      {"UPDATE levelconfig SET hitchance = 0 WHERE id = 12", "levelconfig", 12, "hitchance",
       "below the least allowed value 1"},
      {"UPDATE levelconfig SET windmin = 3, windmax = 2 WHERE id = 50", "levelconfig", 50,
       "windmin", "above windmax 2"},
      {"UPDATE pvpconfig SET windmax = 6 WHERE id = 4", "pvpconfig", 4, "windmax",
       "above the strongest wind 5"},
      {"UPDATE pvpconfig SET jianbadistance = 51 WHERE id = 4", "pvpconfig", 4,
       "jianbadistance", "beyond the best bow's power 50"},
      {"UPDATE bowconfig SET price = 0 WHERE id = 3", "bowconfig", 3, "price",
       "0 is below the least allowed value 1"},
      {"UPDATE heroconfig SET price = 0 WHERE id = 2", "heroconfig", 2, "price",
       "below the least allowed value 1"},
      {"UPDATE signconfig SET coin = 0 WHERE day = 4", "signconfig", 4, "coin",
       "below the least allowed value 1"},
      {"UPDATE missionconfig SET time = 0 WHERE id = 2", "missionconfig", 2, "time",
       "below the least allowed value 1"},
      {"UPDATE arrowconfig SET defend = 1 WHERE id = 1", "arrowconfig", 1, "defend",
       "the plain arrow cancels no wind"},
      {"UPDATE chapterconfig SET unlockstar = 80 WHERE chapter = 3", "chapterconfig", 3,
       "unlockstar", "not between 0 and the 75 stars"},
      {"UPDATE pvpconfig SET level = 14 WHERE id = 2", "pvpconfig", 2, "level",
       "not an opponent strength from 1 to 11"},
      {"UPDATE pvpconfig SET jianbatype = 4 WHERE id = 1", "pvpconfig", 1, "jianbatype",
       "PVP does not replace it"},
      // Tasks a player could never complete.
      {"UPDATE levelconfig SET taskonescore = 60 WHERE id = 2", "levelconfig", 2,
       "taskonescore", "60 cannot be scored with 5 shots"},
      {"UPDATE levelconfig SET tasktwotype = 1 WHERE id = 8", "levelconfig", 8, "tasktwotype",
       "could never complete"},
      {"UPDATE levelconfig SET taskthreetype = 7 WHERE id = 9", "levelconfig", 9,
       "taskthreetype", "7 is not a task type"},
      {"UPDATE levelconfig SET taskthreetype = 4, taskthreescore = 0 WHERE id = 11",
       "levelconfig", 11, "taskthreescore", "fewer than 0 misses can never happen"},
      {"UPDATE levelconfig SET tasktwotype = 5, tasktwoscore = 6 WHERE id = 11", "levelconfig",
       11, "tasktwoscore", "6 cannot be reached with 5 shots"},
      // The bow economy: the first level beyond bow 3's reach (id 97, distance 40.5) comes
      // before one-star play can have paid for bows 2, 3 and a dearer bow 4.
      {"UPDATE bowconfig SET price = 4000 WHERE id = 4", "levelconfig", 97, "jianbadistance",
       "needs bow 4 (power 50); the bows needed so far cost 5700 coins"},
      // Repeated keys: a later row would silently replace the earlier one.
      {"DROP TABLE comconfig; CREATE TABLE comconfig (id, name, price); INSERT INTO comconfig "
       "VALUES (1, 'Quiver', 150), (2, 'Perfect Aim', 60), (2, 'Again', 70), (3, 'a', 300), "
       "(4, 'b', 500), (5, 'c', 800)",
       "comconfig", 3, "id", "id 2 appears again (first at row 2)"},
  };

  test::TempDir dir;
  // Read once before the loop, because it collects every SQL file from the source tree.
  const std::string shipped = test::ShippedConfigSql();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // All cases share this file name, so the test relies on WriteDatabase starting afresh;
    // otherwise the faults of earlier cases would add up.
    const fs::path file = dir.Path() / "broken.sqlite";
    test::WriteDatabase(file, shipped + c.change + ";");
    const auto problems = ConfigChecker::CheckFile(file);
    // Fatal on purpose, since front() on an empty vector is undefined. It also proves that one
    // fault brings no follow-on reports: a dropped table counts once, not once more for each key
    // it should hold.
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    const ConfigProblem& p = problems.front();
    EXPECT_EQ(p.table, c.table);
    // The row is a position, not a key: in the repeated-key case the second id 2 stands at row 3.
    EXPECT_EQ(p.row, c.row);
    EXPECT_EQ(p.column, c.column);
    EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
  }
}

// Pins the full text of a problem, where the cases above match only part of the message. Row
// position and key are printed separately because they can differ.
TEST(ConfigChecker, ProblemsReadWithTableRowKeyAndColumn) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "broken.sqlite";
  test::WriteDatabase(file, test::ShippedConfigSql() +
                                "UPDATE levelconfig SET jianbadistance = 55 WHERE id = 110;");
  const auto problems = ConfigChecker::CheckFile(file);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ToString(),
            "levelconfig, row 110 (id 110), column jianbadistance: 55 is beyond the best bow's "
            "power 50");
}

// A file that cannot be used comes back as a single problem in the list, not as an exception, so
// callers have one way to handle every failure.
TEST(ConfigChecker, AFileThatIsNoDatabaseIsOneProblem) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "notes.sqlite";
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fputs("plain text where a database should be, long enough to fill a header page", f);
    // Closing flushes the text to disk before CheckFile reads the file.
    std::fclose(f);
  }
  const auto missing = ConfigChecker::CheckFile(dir.Path() / "none.sqlite");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].message.find("Could not open database file"), std::string::npos);
  // SQLite can open such a file without complaint and notice only on the first read that it holds
  // no database, hence a different message from the one for an absent file.
  const auto garbage = ConfigChecker::CheckFile(file);
  ASSERT_EQ(garbage.size(), 1u);
  EXPECT_NE(garbage[0].message.find("not a database"), std::string::npos);
}

// The command-line tool around the checker and the build step.
class ConfigTool : public ::testing::Test {
 protected:
  // Returns the tool's exit code and appends what it printed to output without clearing it, so
  // callers that run the tool again clear the string first. The arguments pass through a shell,
  // which is why callers put paths in single quotes.
  static int Run(const std::string& args, std::string* output) {
    const std::string tool =
        (fs::path(TALLOWFEN_BINARY_DIR) / "tools" / "config" / "tallowfen-config").string();
    // Standard error is merged into the pipe, so a message is found whichever stream the tool
    // wrote it to.
    std::FILE* pipe = ::popen(("'" + tool + "' " + args + " 2>&1").c_str(), "r");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) *output += buffer;
    // Waits for the child to end and gives its wait status. The loop above has drained the pipe by
    // then, so the child cannot be stuck writing to it.
    const int status = ::pclose(pipe);
    // A child ended by a signal gives -1, which matches none of the codes expected here: 0 for a
    // clean result, 1 for problems and 2 for wrong usage.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // GoogleTest builds a new fixture object for each test, so each starts with a folder of its own.
  test::TempDir dir_;
};

TEST_F(ConfigTool, CheckPrintsEachProblemAndFails) {
  const fs::path file = dir_.Path() / "broken.sqlite";
  // Two faults in different tables show that the check goes on after the first and counts both.
  test::WriteDatabase(file, test::ShippedConfigSql() +
                                "DELETE FROM signconfig WHERE day = 7;"
                                "UPDATE bowconfig SET price = 0 WHERE id = 3;");
  std::string out;
  EXPECT_EQ(Run("check '" + file.string() + "'", &out), 1);
  // A missing key has no row, so the row part is left out here, while the bow price below is
  // printed with row and key.
  EXPECT_NE(out.find("signconfig, column day: no row with day 7"), std::string::npos) << out;
  EXPECT_NE(out.find("bowconfig, row 3 (id 3), column price:"), std::string::npos) << out;
  EXPECT_NE(out.find("2 problems"), std::string::npos) << out;

  out.clear();
  EXPECT_EQ(Run("check '" + test::ShippedDatabase().string() + "'", &out), 0) << out;

  // A table replaced by a view that never ends: refused from the schema, without running it.
  const fs::path hostile = dir_.Path() / "hostile.sqlite";
  // Creating the view only stores its definition, so the fixture itself does not hang. Sorting by
  // random() would need every row of the endless recursion before giving the first one, so even
  // reading a single row would not return.
  test::WriteShippedWith(hostile, "DROP TABLE levelconfig; CREATE VIEW levelconfig AS WITH RECURSIVE c(id) AS "
                                  "(SELECT 1 UNION ALL SELECT id + 1 FROM c) SELECT id FROM c ORDER BY random()");
  out.clear();
  EXPECT_EQ(Run("check '" + hostile.string() + "'", &out), 1);
  EXPECT_NE(out.find("levelconfig: is a view, not a plain table"), std::string::npos) << out;
  out.clear();
  // Wrong usage exits with 2, which lets a script tell it from a database with problems.
  EXPECT_EQ(Run("check", &out), 2);
  EXPECT_NE(out.find("FILE is required"), std::string::npos) << out;
  out.clear();
  EXPECT_EQ(Run("--bogus", &out), 2);
  out.clear();
  EXPECT_EQ(Run("--help", &out), 0);
  EXPECT_NE(out.find("Usage:"), std::string::npos) << out;

  // Something that is no file at all: a message and exit 1, never a crash.
  for (const std::string& odd : {std::string("/dev/null"), dir_.Path().string()}) {
    SCOPED_TRACE(odd);
    out.clear();
    EXPECT_EQ(Run("check '" + odd + "'", &out), 1) << out;
    // The path appears twice: first as the prefix naming the checked file, then quoted inside the
    // message.
    EXPECT_NE(out.find(odd + ": \"" + odd + "\" is not a file"), std::string::npos) << out;
    EXPECT_NE(out.find("1 problem"), std::string::npos) << out;
  }
}

// All three builds write to the same output path, and the failing ones come first. The output is
// then absent unless a failed build left it behind; the last build shows that the same path works
// with good input.
TEST_F(ConfigTool, BuildLeavesNoFileWhenTheSqlOrTheResultIsBad) {
  const fs::path good = dir_.Path() / "good.sql";
  const fs::path bad = dir_.Path() / "bad.sql";
  const fs::path faulty = dir_.Path() / "faulty.sql";
  auto write = [](const fs::path& p, const std::string& text) {
    std::FILE* f = std::fopen(p.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  };
  write(good, test::ShippedConfigSql());
  // Valid SQL for a table that does not exist. It is passed after good.sql, so the failure comes
  // when the shipped content has already been run.
  write(bad, "INSERT INTO nowhere VALUES (1);");
  // This runs without an SQL error but removes a row the checker requires, so the build has to be
  // refused by the check and not by SQLite.
  write(faulty, "DELETE FROM heroconfig WHERE id = 1;");
  const fs::path out = dir_.Path() / "out.sqlite";

  std::string log;
  // The output path comes first, then the SQL files in the order they are to run; a later file
  // changes what an earlier one inserted.
  EXPECT_EQ(Run("build '" + out.string() + "' '" + good.string() + "' '" + bad.string() + "'",
                &log), 1);
  EXPECT_NE(log.find("no such table: nowhere"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(out));
  // The unfinished database is written under this name beside the output, and a failed build must
  // remove it too.
  EXPECT_FALSE(fs::exists(out.string() + ".building"));

  log.clear();
  EXPECT_EQ(Run("build '" + out.string() + "' '" + good.string() + "' '" + faulty.string() + "'",
                &log), 1);
  EXPECT_NE(log.find("heroconfig, column id: no row with id 1"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(out));

  log.clear();
  EXPECT_EQ(Run("build '" + out.string() + "' '" + good.string() + "'", &log), 0) << log;
  // Checks the finished file in this process as well, independently of the exit code the tool
  // gave.
  EXPECT_TRUE(ConfigChecker::CheckFile(out).empty());
  EXPECT_FALSE(fs::exists(out.string() + ".building"));
}

}  // namespace
