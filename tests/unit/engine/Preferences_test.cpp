// Preferences written through to their small database.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Preferences, ValuesSurviveARestartOfTheRuntimeAndDeleteAllClearsThem) {
  test::TempDir dir;
  engine::RuntimeOptions options;
  // The directory is the only thing the three runtimes below share, so a value seen by a later one
  // came from disk.
  options.persistentDir = dir.Path();
  {
    engine::Runtime rt(options);
    rt.Prefs().SetInt("music", 0);
    rt.Prefs().SetString("signlast", "1766448000");
    rt.Prefs().SetInt("music", 1);  // overwrite
  }
  {
    engine::Runtime rt(options);
    EXPECT_TRUE(rt.Prefs().HasKey("music"));
    // The fallback 7 differs from both writes, 0 and then 1, so neither a lost key nor a stale
    // first value can pass.
    EXPECT_EQ(rt.Prefs().GetInt("music", 7), 1);
    EXPECT_EQ(rt.Prefs().GetString("signlast"), "1766448000");
    EXPECT_EQ(rt.Prefs().GetInt("missing", 5), 5);
    EXPECT_EQ(rt.Prefs().GetInt("signlast", -1), -1) << "a string is not read as an int";
    rt.Prefs().DeleteAll();
    EXPECT_FALSE(rt.Prefs().HasKey("music"));
  }
  // A third runtime shows that DeleteAll reached the file and not just the values held by the
  // second one.
  engine::Runtime rt(options);
  EXPECT_FALSE(rt.Prefs().HasKey("signlast"));
}

TEST(Preferences, KeysAreDataNotSql) {
  engine::Preferences prefs;
  // Pasted into a statement, the quote would end the string literal and the rest would drop the
  // table. The later write to "other" shows that the store still works.
  const std::string key = "x'); DROP TABLE prefs; --";
  prefs.SetString(key, "v");
  EXPECT_EQ(prefs.GetString(key), "v");
  prefs.SetInt("other", 3);
  EXPECT_EQ(prefs.GetInt("other"), 3);
}

// What reaches the disk: the database and its write-ahead log, as sizes and times.
std::vector<std::pair<std::uintmax_t, fs::file_time_type>> DiskState(const fs::path& dir) {
  // A missing file counts as size 0 with a default time, so a file that appears later also shows
  // as a change. The log is watched too, because in SQLite's write-ahead mode a commit can land
  // there while the main file stays as it was.
  std::vector<std::pair<std::uintmax_t, fs::file_time_type>> out;
  for (const char* name : {"preferences.sqlite", "preferences.sqlite-wal"}) {
    const fs::path p = dir / name;
    out.emplace_back(fs::exists(p) ? fs::file_size(p) : 0, fs::exists(p) ? fs::last_write_time(p) : fs::file_time_type{});
  }
  return out;
}

TEST(Preferences, AWriteThatChangesNothingDoesNotTouchTheDisk) {
  test::TempDir dir;
  engine::Preferences prefs(dir.Path() / "preferences.sqlite");
  prefs.SetInt("version", 3);
  prefs.SetString("signlast", "1766448000");
  // Taken with the store still open, after both values were first written. The three calls that
  // follow repeat those values or delete an absent key, so the state has to stay equal.
  const auto before = DiskState(dir.Path());
  prefs.SetInt("version", 3);
  prefs.SetString("signlast", "1766448000");
  prefs.DeleteKey("missing");
  EXPECT_EQ(DiskState(dir.Path()), before);

  // A change of kind or value is written, and read back as written.
  prefs.SetString("version", "3");
  // The digits are the same but the kind went from int to string, so this counts as a change;
  // GetInt then finds no int and returns its fallback -1.
  EXPECT_NE(DiskState(dir.Path()), before);
  EXPECT_EQ(prefs.GetInt("version", -1), -1);
  EXPECT_EQ(prefs.GetString("version"), "3");
  prefs.SetInt("version", 3);
  EXPECT_EQ(prefs.GetInt("version"), 3);
  prefs.SetString("empty", "");
  // An empty string is a stored value, distinct from an absent key.
  EXPECT_TRUE(prefs.HasKey("empty"));
  prefs.DeleteAll();
  // The snapshot follows the DeleteAll that had rows to remove; the second call finds none and
  // must leave the files alone.
  const auto cleared = DiskState(dir.Path());
  prefs.DeleteAll();
  EXPECT_EQ(DiskState(dir.Path()), cleared);
  EXPECT_FALSE(prefs.HasKey("version"));
}

// Preferences found damaged at start are set aside (numbered) with one line naming them, and a
// fresh, working store takes their place; a sound file is opened as it is.
TEST(Preferences, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "preferences.sqlite";
  auto write = [&](const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; };
  // Builds a sound SQLite database whose prefs table has other columns, so it opens as a database
  // and is refused only for its table.
  auto makeForeignTable = [&] {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, value BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  // The last case grows a one-byte file to one byte over kMaxFileBytes, and the reason expected is
  // its size, not its content.
  const Case cases[] = {
      {"garbage", [&] { write(std::string(8192, '\x7f')); }, "file is not a database"},
      {"a table of another shape", makeForeignTable, "the preferences table is not the game's"},
      {"too large", [&] { write("x"); fs::resize_file(file, engine::Preferences::kMaxFileBytes + 1); },
       "larger than the 8388608 bytes"},
  };
  // Files set aside by earlier cases stay in the directory, so the expected names run ".corrupt",
  // ".corrupt.1", ".corrupt.2".
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left a working store at this path; without the removal, sqlite3_open would
    // open that one instead of starting a new database.
    fs::remove(file);
    c.make();
    const fs::path aside = file.string() + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n));
    ++n;
    // Must exist before the store is opened, since the line it checks is logged by the
    // constructor.
    engine::LogCapture log;
    engine::Preferences prefs(file);
    EXPECT_EQ(prefs.SetAsideAtOpen(), aside);
    EXPECT_TRUE(fs::exists(aside));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("\"" + file.string() + "\""), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(aside.string()), std::string::npos);
    EXPECT_NE(log.Lines()[0].find(c.reason), std::string::npos) << log.Lines()[0];
    EXPECT_FALSE(prefs.HasKey("music"));
    prefs.SetInt("music", 0);
    EXPECT_EQ(prefs.GetInt("music", 1), 0);
  }
  // The last case's fresh store is closed by now. Opening it again has to find the 0 written
  // there, set nothing aside and log nothing.
  engine::LogCapture log;
  {
    engine::Preferences again(file);
    EXPECT_FALSE(again.SetAsideAtOpen());
    EXPECT_EQ(again.GetInt("music", 1), 0);
  }
  EXPECT_TRUE(log.Lines().empty());

  fs::remove(file);
  // A directory in the file's place is not handled like damage: the constructor throws.
  fs::create_directory(file);
  EXPECT_THROW(engine::Preferences{file}, engine::UnusableFileError);
}

// An empty file (a first start killed before it wrote anything) is no preferences yet: an info
// line, nothing set aside, and the store works in it.
TEST(Preferences, AnEmptyFileIsNoPreferencesYet) {
  test::TempDir dir;
  const fs::path file = dir.Path() / "preferences.sqlite";
  std::ofstream(file, std::ios::binary).flush();
  engine::LogCapture log;
  std::vector<engine::LogLevel> levels;
  // The sink collects the levels, which are compared apart from the text in log. It holds a
  // reference to the local vector and is removed once the store is closed.
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) { levels.push_back(level); });
  {
    engine::Preferences prefs(file);
    EXPECT_FALSE(prefs.SetAsideAtOpen());
    EXPECT_FALSE(prefs.HasKey("music"));
    prefs.SetInt("music", 0);
  }
  engine::Log::RemoveSink(sink);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(levels, std::vector<engine::LogLevel>{engine::LogLevel::Info});
  EXPECT_NE(log.Lines()[0].find("no preferences yet"), std::string::npos) << log.Lines()[0];
  EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
  // Another store on the same path reads the 0 back, so the write into the once empty file was
  // kept.
  EXPECT_EQ(engine::Preferences(file).GetInt("music", 1), 0);
}

}  // namespace
