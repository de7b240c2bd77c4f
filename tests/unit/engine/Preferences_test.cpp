// Preferences written through to their small database.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
