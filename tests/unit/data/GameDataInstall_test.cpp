// Installing the shipped configuration database into the persistent folder, by configuration
// version, and reading the installed copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "data/GameData.h"
#include "engine/SqliteException.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"
#include "unit/data/ConfigTestDb.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::GameData;

// Sets up the folders but starts no Runtime, because a test has to arrange the files and
// preferences before its first GameData::GetInstance() call, which does the install.
class GameDataInstall : public ::testing::Test {
 protected:
  GameDataInstall() {
    fs::create_directories(assets());
    fs::create_directories(persistent());
    // Bow 2 costs 500 in this database and 999 in the updated copy, so its price tells which of
    // the two files was read.
    test::WriteDatabase(shipped(), test::SmallConfigSql());
  }

  fs::path assets() const { return dir_.Path() / "assets"; }
  fs::path persistent() const { return dir_.Path() / "data"; }
  fs::path shipped() const { return assets() / "Raroder_config.sqlite"; }
  fs::path installed() const { return persistent() / "Raroder_config.sqlite"; }

  engine::RuntimeOptions Options() const {
    engine::RuntimeOptions o;
    o.assetsDir = assets();
    o.persistentDir = persistent();
    o.configDir = dir_.Path() / "config";
    return o;
  }

  // The installed copy as a player who got a configuration update would have it: bow 2 repriced.
  void InstallUpdatedCopy() {
    test::WriteDatabase(installed(), test::SmallConfigSql() +
                                         "UPDATE bowconfig SET price = 999 WHERE id = 2;");
  }

  // As a fixture member it outlives the Runtime each test holds as a local, so the folders still
  // exist while that runtime shuts down.
  test::TempDir dir_;
};

TEST_F(GameDataInstall, FirstStartCopiesTheShippedFileBeforeTheFirstQuery) {
  engine::Runtime rt(Options());
  ASSERT_FALSE(rt.Prefs().HasKey("version"));
  GameData& data = GameData::GetInstance();

  ASSERT_TRUE(fs::exists(installed()));
  EXPECT_EQ(engine::Files::ReadAll(installed()), engine::Files::ReadAll(shipped()));
  EXPECT_EQ(data.Sql.FilePath(), installed());
  // Creating the holder installs but reads nothing, and leaves the version to the progress store.
  EXPECT_TRUE(data.bowData.empty());
  EXPECT_TRUE(data.levelsData.empty());
  EXPECT_FALSE(rt.Prefs().HasKey("version"));

  data.GetData();
  EXPECT_EQ(data.bowData[2].Price, 500);
  EXPECT_EQ(&GameData::GetInstance(), &data);
}

// A stored version that is absent or below the build's 4 replaces the installed copy; 4 or more
// keeps it. Stored 3 brings the price back to 500, while stored 4 leaves 999.
TEST_F(GameDataInstall, TheStoredVersionDecidesWhetherTheInstalledCopyIsReplaced) {
  struct Case {
    std::optional<int> stored;
    bool replaced;
  };
  for (const Case c : {Case{std::nullopt, true}, Case{0, true}, Case{3, true}, Case{4, false},
                       Case{5, false}}) {  // 5: a newer build installed it; left as it is
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // Written again on each pass, since the pass before may have put the shipped file in its
    // place.
    InstallUpdatedCopy();
    engine::Runtime rt(Options());
    // The passes share one config folder, so a version stored by an earlier pass has to go before
    // this one sets its own.
    rt.Prefs().DeleteAll();
    // Must come before GetInstance(), where the stored version decides about the copy.
    if (c.stored) rt.Prefs().SetInt("version", *c.stored);

    GameData& data = GameData::GetInstance();
    data.GetData();
    EXPECT_EQ(data.bowData[2].Price, c.replaced ? 500 : 999);
    EXPECT_EQ(engine::Files::ReadAll(installed()) == engine::Files::ReadAll(shipped()), c.replaced);
  }
}

TEST_F(GameDataInstall, MissingShippedFileIsLoggedAndTheFirstQueryFails) {
  fs::remove(shipped());
  // Capturing starts before GetInstance(), because the missing file is logged there and not
  // thrown; the exception comes only with the first query.
  engine::LogCapture log;
  engine::Runtime rt(Options());
  GameData& data = GameData::GetInstance();

  EXPECT_TRUE(log.Contains("ERROR: the file DB named Raroder_config.sqlite doesn't exist in the "
                           "StreamingAssets Folder, please copy it there."));
  EXPECT_FALSE(fs::exists(installed()));
  try {
    data.GetData();
    FAIL() << "reading a missing database must fail";
  } catch (const engine::SqliteException& e) {
    EXPECT_EQ(std::string(e.what()), "Could not open database file: " + installed().string());
  }
  // Opening read-only leaves no empty database behind to be mistaken for an installed one.
  EXPECT_FALSE(fs::exists(installed()));
}

// No version is stored, so a replacement is due, but there is nothing to copy. The price of 999
// shows that the old copy is not removed first.
TEST_F(GameDataInstall, MissingShippedFileKeepsAnOlderInstalledCopyInUse) {
  InstallUpdatedCopy();
  fs::remove(shipped());
  engine::Runtime rt(Options());
  GameData& data = GameData::GetInstance();
  data.GetData();
  EXPECT_EQ(data.bowData[2].Price, 999);
}

TEST_F(GameDataInstall, VersionsAreTheBuildsFourAndTheStoredPreference) {
  engine::Runtime rt(Options());
  GameData& data = GameData::GetInstance();
  EXPECT_EQ(GameData::GetClientVersion(), 4);
  // With nothing stored the local version reads as 0, which is below 4 and so counts as outdated.
  EXPECT_EQ(data.GetLocalVersion(), 0);
  data.SetLocalVersion(4);
  // The fallback of -1 differs from every expected value, so a 4 can only come from the stored
  // key.
  EXPECT_EQ(rt.Prefs().GetInt("version", -1), 4);
  EXPECT_EQ(data.GetLocalVersion(), 4);
  EXPECT_FALSE(GameData::test);
  EXPECT_FALSE(GameData::quickUnlock);
}

TEST_F(GameDataInstall, AFileNameWithAFolderPartIsRefused) {
  engine::Runtime rt(Options());
  GameData& data = GameData::GetInstance();
  // The bare ".." holds no separator, so looking for slashes alone would let it through.
  for (const char* name : {"../Raroder_config.sqlite", "sub/Raroder_config.sqlite", "..", ""})
    EXPECT_THROW(data.overrideDBFile(name), std::invalid_argument) << name;
  // The persistent folder is "data" under the temporary root, so "../" would have put the file
  // here.
  EXPECT_FALSE(fs::exists(dir_.Path() / "Raroder_config.sqlite"));
}

TEST_F(GameDataInstall, EachRuntimeHasItsOwnInstance) {
  GameData* first = nullptr;
  {
    engine::Runtime rt(Options());
    // Valid only inside this block, as the instance goes with its runtime. The test checks for
    // empty tables and not for a different address, since freed memory can be handed out again.
    first = &GameData::GetInstance();
    first->GetData();
    EXPECT_FALSE(first->bowData.empty());
  }
  engine::Runtime rt(Options());
  EXPECT_TRUE(GameData::GetInstance().bowData.empty());
}

}  // namespace
