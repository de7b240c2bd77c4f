// Damaged, empty or oversized save and preferences files, and numbers at the ends of int: the
// player's progress is never silently replaced and nothing overflows.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/DataStoreProcessor.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "UserDataFixture.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::PrefKeys;
using tallowfen::UserData;

class UserDataDamagedFilesTest : public test::ProgressTest {
 protected:
  fs::path PrefsPath() const { return root.Path() / "config" / "preferences.sqlite"; }
  // A returning player: 1000 coins saved, the tutorial done.
  void MakeProgress() {
    user().AddCoin(600);
    prefs().SetInt(PrefKeys::PlayerGuide, 1);
  }
  static void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
};

TEST_F(UserDataDamagedFilesTest, AnEmptySaveIsSetAsideWithALineNamingItAndNeverOverwritten) {
  MakeProgress();
  for (const char* aside : {"userdata.data.corrupt", "userdata.data.corrupt.1"}) {
    engine::LogCapture log;
    Restart([&] { Write(SavePath(), ""); });
    EXPECT_EQ(user().GetCoin(), 400) << "a new player";
    EXPECT_EQ(prefs().GetInt(PrefKeys::PlayerGuide), 1) << "the preferences are kept";
    EXPECT_TRUE(fs::exists(dataDir() / aside)) << aside;
    EXPECT_EQ(fs::file_size(dataDir() / aside), 0u);
    EXPECT_EQ(log.Count("could not be read (the file is empty)"), 1);
    EXPECT_TRUE(log.Contains((dataDir() / aside).string()));
  }
}

TEST_F(UserDataDamagedFilesTest, ASaveLargerThanTheCapIsSetAsideUnread) {
  MakeProgress();
  // A valid save padded past the cap: read whole, it would take gigabytes of memory.
  std::string big = SaveText();
  big.insert(big.size() - 1, ",\"pad\":\"" + std::string(tallowfen::DataStoreProcessor::kMaxFileBytes, 'x') + "\"");
  engine::LogCapture log;
  Restart([&] { Write(SavePath(), big); });
  EXPECT_EQ(user().GetCoin(), 400);
  EXPECT_EQ(fs::file_size(dataDir() / "userdata.data.corrupt"), big.size());
  EXPECT_TRUE(log.Contains("is larger than the 4194304 bytes it may hold"));
}

// Preferences that cannot be used: each is set aside under a numbered name with one line naming
// it, the game starts with default preferences, and the player's save is still the progress.
// Empty preferences (a start killed before it wrote them) are no preferences yet, no damage:
// an info line, nothing set aside, and the save beside them is loaded.
TEST_F(UserDataDamagedFilesTest, EmptyPreferencesAreNoPreferencesYetAndTheSaveIsKept) {
  MakeProgress();
  engine::LogCapture log;
  Restart([&] { Write(PrefsPath(), ""); });
  EXPECT_EQ(user().GetCoin(), 1000) << "the save is loaded, not discarded";
  EXPECT_FALSE(prefs().SetAsideAtOpen());
  EXPECT_EQ(log.Count("could not be read"), 0);
  EXPECT_EQ(log.Count("no preferences yet"), 1);
  for (const auto& e : fs::directory_iterator(dataDir())) {
    EXPECT_FALSE(e.path().filename().string().ends_with(".discarded")) << e.path();
    EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
  }
}

TEST_F(UserDataDamagedFilesTest, DamagedPreferencesAreSetAsideAndTheSaveIsKept) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", std::string(4096, '\x5a')},
      {"cut-off database", "SQLite format 3" + std::string(1, '\0') + std::string(100, '\x01')},
  };
  MakeProgress();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    Restart([&] { Write(PrefsPath(), c.bytes); });
    const fs::path aside = n == 0 ? fs::path(PrefsPath().string() + ".corrupt")
                                  : fs::path(PrefsPath().string() + ".corrupt." + std::to_string(n));
    ++n;
    EXPECT_EQ(user().GetCoin(), 1000) << "the save is loaded, not discarded";
    EXPECT_FALSE(prefs().HasKey(PrefKeys::PlayerGuide)) << "default preferences";
    EXPECT_EQ(prefs().GetInt(PrefKeys::Version), 4);
    EXPECT_EQ(prefs().SetAsideAtOpen(), aside);
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes) << "kept as it was";
    EXPECT_EQ(log.Count("preferences \"" + PrefsPath().string() + "\" could not be read"), 1);
    EXPECT_TRUE(log.Contains(aside.string()));
    for (const auto& e : fs::directory_iterator(dataDir()))
      EXPECT_FALSE(e.path().filename().string().ends_with(".discarded")) << e.path();
    prefs().SetInt(PrefKeys::PlayerGuide, 1);  // the new preferences work
  }
  Restart();
  EXPECT_EQ(prefs().GetInt(PrefKeys::PlayerGuide), 1);
  EXPECT_FALSE(prefs().SetAsideAtOpen());
}

TEST_F(UserDataDamagedFilesTest, CoinsAndCountsSaturateAtTheEndsOfInt) {
  MakeProgress();
  std::string text = SaveText();
  const auto at = text.find("\"Coin\":1000,");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 12, "\"Coin\":" + std::to_string(INT_MAX - 5) + ",");
  const auto quiver = text.find("\"JianDaiNum\":0,");
  ASSERT_NE(quiver, std::string::npos);
  text.replace(quiver, 15, "\"JianDaiNum\":" + std::to_string(INT_MAX) + ",");
  Restart([&] { Write(SavePath(), text); });
  UserData& u = user();
  ASSERT_EQ(u.GetCoin(), INT_MAX - 5);
  u.AddCoin(100);
  EXPECT_EQ(u.GetCoin(), INT_MAX);
  u.AddCoin(INT_MIN);
  EXPECT_EQ(u.GetCoin(), -1);
  u.AddCoin(INT_MIN);
  u.AddCoin(-100);
  EXPECT_EQ(u.GetCoin(), INT_MIN);
  u.UpgradeJiandai();
  EXPECT_EQ(u.GetJiandaiLevel(), INT_MAX);

  // Stars of a chapter add up without overflowing, whatever the file holds.
  u.UnlockLevel(1, 2);
  u.ChangeLevelInfo(1, 1, 10, INT_MAX, false);
  u.ChangeLevelInfo(1, 2, 10, INT_MAX, false);
  EXPECT_EQ(u.GetChapterStar(1), INT_MAX);

  // The count of mission 4 taken today comes from the preferences.
  prefs().SetInt(PrefKeys::Mission4, INT_MAX);
  u.GetMission(4);
  EXPECT_EQ(prefs().GetInt(PrefKeys::Mission4), INT_MAX);

  Restart();
  EXPECT_EQ(user().GetCoin(), INT_MIN) << "saved as it stood";
}

}  // namespace
