// Preferences written through to their small database.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Preferences, ValuesSurviveARestartOfTheRuntimeAndDeleteAllClearsThem) {
  test::TempDir dir;
  engine::RuntimeOptions options;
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
    EXPECT_EQ(rt.Prefs().GetInt("music", 7), 1);
    EXPECT_EQ(rt.Prefs().GetString("signlast"), "1766448000");
    EXPECT_EQ(rt.Prefs().GetInt("missing", 5), 5);
    EXPECT_EQ(rt.Prefs().GetInt("signlast", -1), -1) << "a string is not read as an int";
    rt.Prefs().DeleteAll();
    EXPECT_FALSE(rt.Prefs().HasKey("music"));
  }
  engine::Runtime rt(options);
  EXPECT_FALSE(rt.Prefs().HasKey("signlast"));
}

TEST(Preferences, KeysAreDataNotSql) {
  engine::Preferences prefs;
  const std::string key = "x'); DROP TABLE prefs; --";
  prefs.SetString(key, "v");
  EXPECT_EQ(prefs.GetString(key), "v");
  prefs.SetInt("other", 3);
  EXPECT_EQ(prefs.GetInt("other"), 3);
}

// What reaches the disk: the database and its write-ahead log, as sizes and times.
std::vector<std::pair<std::uintmax_t, fs::file_time_type>> DiskState(const fs::path& dir) {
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
  const auto before = DiskState(dir.Path());
  prefs.SetInt("version", 3);
  prefs.SetString("signlast", "1766448000");
  prefs.DeleteKey("missing");
  EXPECT_EQ(DiskState(dir.Path()), before);

  // A change of kind or value is written, and read back as written.
  prefs.SetString("version", "3");
  EXPECT_NE(DiskState(dir.Path()), before);
  EXPECT_EQ(prefs.GetInt("version", -1), -1);
  EXPECT_EQ(prefs.GetString("version"), "3");
  prefs.SetInt("version", 3);
  EXPECT_EQ(prefs.GetInt("version"), 3);
  prefs.SetString("empty", "");
  EXPECT_TRUE(prefs.HasKey("empty"));
  prefs.DeleteAll();
  const auto cleared = DiskState(dir.Path());
  prefs.DeleteAll();
  EXPECT_EQ(DiskState(dir.Path()), cleared);
  EXPECT_FALSE(prefs.HasKey("version"));
}

}  // namespace
