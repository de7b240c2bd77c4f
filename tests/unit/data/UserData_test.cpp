/*
 * Drives the player's progress store and compares the object in memory, the text of its save file
 * and what a restarted run loads. The store is created by the first user() call of a run, so
 * preferences and files prepared before that call decide whether it starts a new player, loads the
 * old one or refuses. A save asked for outside a frame reaches the file at once; one asked for
 * inside a frame waits for its end. Restart() keeps the folders and the clock, and loads no
 * progress until user() is called.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "data/UserDataVersionError.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "UserDataFixture.h"

namespace {

using tallowfen::MSGCenter;
using tallowfen::MsgDefine;
using tallowfen::PrefKeys;
using tallowfen::UserData;

using UserDataTest = test::ProgressTest;

// End of the record of a level that is unlocked but not played. Its last brace closes the level's
// Value, so the text after it must close the Key/Value pair. Here lastTime is an empty string,
// whereas a level without a record has no value there.
constexpr const char* kLevelRecordTail =
    R"("Star":0,"Score":0,"Metal":false,"OneComplete":false,"TwoComplete":false,"ThreeComplete":false,"lastTime":""})";

TEST_F(UserDataTest, FirstStartCreatesANewPlayerAndItsFile) {
  prefs().SetInt(PrefKeys::Guide1, 1);  // left over from an older install
  engine::LogCapture log;
  UserData& u = user();

  EXPECT_TRUE(UserData::IsInited());
  EXPECT_FALSE(prefs().HasKey(PrefKeys::Guide1)) << "a first start erases the preferences";
  EXPECT_EQ(prefs().GetInt(PrefKeys::Version), 4);
  EXPECT_TRUE(log.Contains("################################# 0 client: 4"));
  EXPECT_TRUE(log.Contains("EquipHero --- 1"));
  EXPECT_EQ(u.LOADING_DATA_CONFIG_URL, SavePath());

  // The last saving step of the creation is EquipHero; the sign-in week is made after it.
  const std::string expected =
      R"({"Coin":400,"EquipBow":1,"JianDaiNum":0,"EquipArrow":1,"EquipEffect":0,"Miaozhun":false,"EquipHero":1,)"
      R"("OwnGong":[{"Key":1,"Value":{"id":1,"Name":"Short Bow","Power":40,"Price":0}}],)"
      R"("OwnArrow":[{"Key":1,"Value":{"id":1,"Name":"Arrow","Defend":1.0,"Price":0}}],)"
      R"("OwnCom":{},)"
      R"("Chapters":[{"Key":1,"Value":{"Chapter":1,"Name":"Green Meadow","Levels":[)"
      R"({"Key":1,"Value":{"id":1,"Level":1,)" +
      std::string(kLevelRecordTail) +
      R"(}]}}],)"
      R"("SignData":{},)"
      R"("HeroData":[{"Key":1,"Value":{"id":1,"name":"Robin","price":0}}]})";
  // The whole text is compared, so field order and number format (1.0 for a double) are part of
  // what is checked. Empty maps are written as {}, filled ones as a list of Key/Value pairs.
  EXPECT_EQ(SaveText(), expected);

  EXPECT_EQ(u.GetCoin(), 400);
  EXPECT_TRUE(u.HaveEquipBow(1) && u.HaveEquipArrow(1) && u.HavaEquipHero(1));
  EXPECT_EQ(u.userData.SignData.size(), 7u);
  EXPECT_EQ(u.userData.SignData.at(7).coin, 100);
  EXPECT_FALSE(u.HaveMiaozhun());
}

TEST_F(UserDataTest, ProgressSurvivesARestartAndTheWeekIsRebuiltFromTheConfiguration) {
  user().AddCoin(25);
  user().UnlockBow(2);
  user().EquipBow(2);
  user().UnlockEffect(3);
  user().EquipEffect(3);
  user().AddMiaozhun();
  user().UpgradeJiandai();
  // UnlockHero() alone writes nothing; the EquipHero() after it saves the hero along with the
  // rest.
  user().UnlockHero(2);
  user().EquipHero(2);
  prefs().SetInt(PrefKeys::Rate, 1);
  const std::string saved = SaveText();

  Restart();
  UserData& u = user();
  EXPECT_EQ(u.GetCoin(), 425);
  EXPECT_TRUE(u.HaveOwnBow(2) && u.HaveEquipBow(2));
  EXPECT_TRUE(u.HaveOwnEffect(3) && u.HaveEquipEffect(3));
  EXPECT_TRUE(u.HaveMiaozhun());
  EXPECT_EQ(u.GetJiandaiLevel(), 1);
  EXPECT_TRUE(u.HavaOwnHero(2) && u.HavaEquipHero(2));
  EXPECT_EQ(u.userData.SignData.size(), 7u);
  EXPECT_EQ(prefs().GetInt(PrefKeys::Rate), 1) << "loading keeps the preferences";
  EXPECT_EQ(SaveText(), saved) << "loading alone changes nothing on disk";
}

TEST_F(UserDataTest, UnlockedLevelsAreNumberedAsTheStageButtonsShowThem) {
  UserData& u = user();
  u.UnlockChapter(2);
  u.UnlockChapter(3);
  u.UnlockChapter(9);  // not in the configuration: nothing
  EXPECT_FALSE(u.IsChapterUnlock(9));
  struct Case {
    int chapter, id, level;
  };
  // The number is id / 30 + id % 30: 29 gives 0 + 29 = 29, 30 gives 1 + 0 = 1, 45 gives 1 + 15 =
  // 16 and 61 gives 2 + 1 = 3. Ids 1 and 30 share the number 1, so a record is looked up by its
  // id.
  for (const Case& c : {Case{1, 1, 1}, Case{1, 15, 15}, Case{1, 29, 29}, Case{1, 30, 1}, Case{2, 31, 2},
                        Case{2, 45, 16}, Case{2, 60, 2}, Case{3, 61, 3}}) {
    u.UnlockLevel(c.chapter, c.id);
    EXPECT_EQ(u.GetLevelInfo(c.chapter, c.id).Level, c.level) << "level id " << c.id;
  }
  EXPECT_EQ(u.GetUnlockLevelNum(1), 4);
  EXPECT_EQ(u.GetUnlockLevelNum(2), 3);
  EXPECT_EQ(u.GetUnlockLevelNum(4), 0);
  EXPECT_EQ(u.userData.Chapters.at(2).Name, "Stone Bridge");
  EXPECT_NE(SaveText().find(R"({"Key":31,"Value":{"id":31,"Level":2,)"), std::string::npos);
}

TEST_F(UserDataTest, LevelResultsAndChapterTotals) {
  UserData& u = user();
  u.UnlockLevel(1, 2);
  u.UnlockLevel(1, 3);
  // The flag is written into the record directly, before the result is stored; ChangeLevelInfo()
  // must update the other fields without resetting it.
  u.userData.Chapters.at(1).Levels.at(2).TwoComplete = true;
  SetNow(2023, 6, 15, 12, 0, 0);
  u.ChangeLevelInfo(1, 2, 27, 3, true);
  u.ChangeLevelInfo(1, 3, 15, 1, false);

  const auto level = u.GetLevelInfo(1, 2);
  EXPECT_EQ(level.Score, 27);
  EXPECT_EQ(level.Star, 3);
  EXPECT_TRUE(level.Metal);
  EXPECT_TRUE(level.TwoComplete) << "task flags are kept";
  EXPECT_EQ(level.lastTime, "1686830400");
  EXPECT_EQ(u.GetChapterStar(1), 4);
  EXPECT_EQ(u.GetChapterMetal(1), 1);
  EXPECT_TRUE(u.IsLevelMetal(1, 2));
  EXPECT_FALSE(u.IsLevelMetal(1, 3));

  // A level or chapter not unlocked.
  for (auto [c, id] : {std::pair{1, 7}, std::pair{2, 31}}) {
    // A miss has id -1, where the configuration's own GetLevelInfo() gives 0. Level 7 is missing
    // from an open chapter and level 31 from a chapter not yet open; neither throws.
    const auto none = u.GetLevelInfo(c, id);
    EXPECT_EQ(none.id, -1);
    EXPECT_EQ(none.Score, 0);
    EXPECT_FALSE(none.lastTime.has_value());
    EXPECT_FALSE(u.IsLevelMetal(c, id));
    EXPECT_FALSE(u.IsLevelUnlock(c, id));
  }
  EXPECT_EQ(u.GetChapterStar(2), 0);
  EXPECT_EQ(u.GetChapterMetal(2), 0);

  Restart();
  EXPECT_EQ(user().GetLevelInfo(1, 2).lastTime, "1686830400");
  EXPECT_EQ(user().GetChapterStar(1), 4);
}

TEST_F(UserDataTest, TheChapterTwoRepairRunsOnEveryLoad) {
  struct Case {
    std::vector<int> stored;
    std::vector<int> expected;
  };
  // Level 26 is dropped from chapter 2, and a chapter left with no level gets 31: {26} becomes
  // empty and then {31}. A chapter that still holds a level gets nothing added, so {32} stays as
  // it is and does not gain 31.
  for (const Case& c : {Case{{26, 31}, {31}}, Case{{26}, {31}}, Case{{}, {31}}, Case{{31, 32}, {31, 32}},
                        Case{{32}, {32}}}) {
    user().UnlockChapter(2);
    auto& levels = user().userData.Chapters.at(2).Levels;
    levels.clear();
    for (int id : c.stored) levels[id] = tallowfen::LevelData(id, id / 30 + id % 30, 1, 5, false);
    user().SaveData();

    Restart();
    std::vector<int> got;
    for (const auto& [id, level] : user().userData.Chapters.at(2).Levels) got.push_back(id);
    EXPECT_EQ(got, c.expected) << "stored " << ::testing::PrintToString(c.stored);
  }
}

TEST_F(UserDataTest, AtMostOneSpecialArrowIsHeldAndLockingFallsBackToThePlainOne) {
  UserData& u = user();
  u.UnlockArrow(2);
  u.UnlockArrow(3);
  EXPECT_TRUE(u.HaveOwnArrow(1));
  // Unlocking arrow 3 took arrow 2 away; the plain arrow 1 does not count towards the limit.
  EXPECT_FALSE(u.HaveOwnArrow(2));
  EXPECT_TRUE(u.HaveOwnArrow(3));

  u.EquipArrow(3);
  // Arrow 1 stays owned even when locked, so there is an arrow to fall back to.
  u.LockArrow(1);
  EXPECT_TRUE(u.HaveOwnArrow(1));
  u.LockArrow(5);  // not owned: nothing
  EXPECT_TRUE(u.HaveEquipArrow(3));
  u.LockArrow(3);
  EXPECT_FALSE(u.HaveOwnArrow(3));
  EXPECT_TRUE(u.HaveEquipArrow(1));

  Restart();
  EXPECT_EQ(user().userData.OwnArrow.size(), 1u);
  EXPECT_TRUE(user().HaveEquipArrow(1));
}

TEST_F(UserDataTest, PurseAndItemChangesAreSavedAndAnnounced) {
  std::vector<std::string> published;
  runtime->Messages().Subscribe([&](engine::MessageTrace::Event e, std::string_view name, const std::any&) {
    if (e == engine::MessageTrace::Event::Published) published.emplace_back(name);
  });
  UserData& u = user();
  u.AddCoin(-360);
  u.AddCoin(-50);  // the store does not refuse a purse below zero; callers check first
  EXPECT_EQ(u.GetCoin(), -10);
  EXPECT_NE(SaveText().find("\"Coin\":-10,"), std::string::npos);

  u.AddMiaozhun();
  u.UseMiaozhun();
  EXPECT_FALSE(u.HaveMiaozhun());
  EXPECT_EQ(published, (std::vector<std::string>{MsgDefine::Msg_CoinUpdate, MsgDefine::Msg_CoinUpdate,
                                                 MsgDefine::Msg_GameUIRefresh}));

  // Heroes: unlocking alone is not saved, equipping one not owned does nothing.
  engine::LogCapture log;
  u.UnlockHero(7);  // not in the configuration
  EXPECT_FALSE(u.HavaOwnHero(7));
  u.EquipHero(2);
  // The line is logged although hero 2 is not owned, so it tells what was asked for, not what was
  // equipped.
  EXPECT_TRUE(log.Contains("EquipHero --- 2"));
  EXPECT_TRUE(u.HavaEquipHero(1));
  u.UnlockHero(2);
  EXPECT_EQ(SaveText().find("Marian"), std::string::npos);
  u.SetJiandaiNum(2);
  u.EquipHero(2);
  EXPECT_NE(SaveText().find("Marian"), std::string::npos);
  EXPECT_NE(SaveText().find("\"JianDaiNum\":2,"), std::string::npos);
}

TEST_F(UserDataTest, AMissingFileGivesANewProgressButKeepsThePreferences) {
  // This call creates the file and stores version 4. Without it the restart would count as a first
  // start, which erases the preferences.
  user();
  prefs().SetInt(PrefKeys::PlayerGuide, 1);
  std::filesystem::remove(SavePath());
  Restart();
  EXPECT_EQ(user().GetCoin(), 400);
  EXPECT_EQ(prefs().GetInt(PrefKeys::PlayerGuide), 1);
  EXPECT_TRUE(std::filesystem::exists(SavePath()));

}

TEST_F(UserDataTest, AStoredVersionOfZeroStartsANewPlayerAndKeepsTheOldFileAside) {
  user().AddCoin(600);
  const std::string old = SaveText();
  // This removes the stored version too, which then reads as 0, so the next start takes the player
  // for a new one although the file is there. Music is set afterwards to show that the preferences
  // are erased.
  prefs().DeleteAll();  // the preferences were wiped, the file was not
  prefs().SetInt(PrefKeys::Music, 0);
  Restart();
  EXPECT_EQ(user().GetCoin(), 400);
  EXPECT_FALSE(prefs().HasKey(PrefKeys::Music));
  EXPECT_EQ(prefs().GetInt(PrefKeys::Version), 4);
  // The new player's saves never land on the old progress: it is kept under a name of its own.
  EXPECT_EQ(engine::Files::ReadAll(dataDir() / "userdata.data.discarded"), old);
  EXPECT_NE(SaveText().find("\"Coin\":400,"), std::string::npos);

  prefs().DeleteAll();
  Restart();
  user();
  EXPECT_EQ(engine::Files::ReadAll(dataDir() / "userdata.data.discarded"), old) << "never overwritten";
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "userdata.data.discarded.1"));
}

TEST_F(UserDataTest, AnUnreadableFileIsSetAsideUnderAFreeName) {
  user().AddCoin(100);
  prefs().SetInt(PrefKeys::WinFive, 1);
  const std::filesystem::path first = dataDir() / "userdata.data.corrupt";
  const std::filesystem::path second = dataDir() / "userdata.data.corrupt.1";

  // Written while the run is still open. Closing the run does not save over it, as no change is
  // pending, so the next run finds this text.
  WriteSave("{\"Coin\":500,\"Chapters\":[{\"Key\":1,");  // cut off
  {
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(user().GetCoin(), 400);
    EXPECT_EQ(log.Count("could not be read"), 1);
    EXPECT_TRUE(log.Contains(first.string()));
  }
  EXPECT_EQ(engine::Files::ReadAll(first), "{\"Coin\":500,\"Chapters\":[{\"Key\":1,");
  EXPECT_EQ(prefs().GetInt(PrefKeys::WinFive), 1);
  EXPECT_NE(SaveText().find("\"Coin\":400,"), std::string::npos);

  // Valid JSON, but with text where a number belongs: it is set aside just like a cut-off file.
  WriteSave("{\"Coin\":\"lots\"}");
  Restart();
  user();
  EXPECT_EQ(engine::Files::ReadAll(first), "{\"Coin\":500,\"Chapters\":[{\"Key\":1,") << "never overwritten";
  EXPECT_EQ(engine::Files::ReadAll(second), "{\"Coin\":\"lots\"}");
  EXPECT_EQ(user().GetCoin(), 400);
}

TEST_F(UserDataTest, ProgressFromANewerBuildIsLeftUntouched) {
  user().AddCoin(1234);
  prefs().SetInt(PrefKeys::Version, 5);
  prefs().SetString(PrefKeys::SignFirst, "1686830400");
  const std::string saved = SaveText();
  // The time is compared as well, since rewriting the same text would not show in the contents.
  const auto savedTime = std::filesystem::last_write_time(SavePath());

  Restart();
  // Restart() itself succeeds; the version is checked, and the error thrown, when user() creates
  // the store. The stored version 5 is above this build's 4.
  EXPECT_THROW(user(), tallowfen::UserDataVersionError);
  EXPECT_THROW(user(), tallowfen::UserDataVersionError) << "no half-made progress is kept";
  EXPECT_FALSE(UserData::IsInited());
  EXPECT_EQ(SaveText(), saved);
  EXPECT_EQ(std::filesystem::last_write_time(SavePath()), savedTime);
  EXPECT_EQ(prefs().GetInt(PrefKeys::Version), 5);
  EXPECT_EQ(prefs().GetString(PrefKeys::SignFirst), "1686830400");
  for (const auto& e : std::filesystem::directory_iterator(dataDir()))
    EXPECT_FALSE(e.path().filename().string().starts_with("userdata.data.")) << e.path();
  try {
    user();
  } catch (const tallowfen::UserDataVersionError& e) {
    EXPECT_NE(std::string(e.what()).find("newer version"), std::string::npos);
    EXPECT_EQ(e.Stored(), 5);
  }
}

// Runs what it is given in the update pass of the next frame.
class InNextFrame : public engine::Component {
 public:
  std::function<void()> fn;

 protected:
  void Update() override {
    // std::exchange empties fn before the call, so the function runs in one frame only and may set
    // fn anew while it runs.
    if (fn) std::exchange(fn, nullptr)();
  }
};

TEST_F(UserDataTest, AFramesChangesAreWrittenOnceWhenItEnds) {
  UserData& u = user();
  int writes = 0;
  // Counts the renames onto the save file, the step that puts a finished write in place; writes to
  // other files are left out.
  files().SetFaultHook([&](engine::Files::WriteStage s, const std::filesystem::path& target) {
    if (s == engine::Files::WriteStage::Renamed && target == SavePath()) ++writes;
  });
  const std::string before = SaveText();
  // A purchase: the purse, the bow and the bow in hand, each change asking for a save.
  engine::Node::Create("buyer")->AddComponent<InNextFrame>()->fn = [&] {
    u.AddCoin(-300);
    u.UnlockBow(2);
    u.EquipBow(2);
    EXPECT_EQ(SaveText(), before) << "written before the frame's end";
  };
  runtime->Step(1.0 / 60.0);
  EXPECT_EQ(writes, 1);
  EXPECT_NE(SaveText().find("\"Coin\":100,\"EquipBow\":2,"), std::string::npos) << SaveText();
  runtime->Step(1.0 / 60.0);
  EXPECT_EQ(writes, 1) << "a frame that changes nothing writes nothing";
  files().SetFaultHook(nullptr);
  Restart();
  EXPECT_EQ(user().GetCoin(), 100);
  EXPECT_TRUE(user().HaveEquipBow(2));
}

TEST_F(UserDataTest, ASaveThatFailsKeepsThePreviousFileAndTheGameGoesOn) {
  user().AddCoin(100);
  const std::string before = SaveText();
  files().SetFaultHook([](engine::Files::WriteStage s, const std::filesystem::path&) {
    // Fails the write after the flush and before the rename, so the old file has not been touched
    // yet.
    if (s == engine::Files::WriteStage::Flushed) throw engine::FileError("no space left on device");
  });
  engine::LogCapture log;
  user().AddCoin(50);
  EXPECT_EQ(user().GetCoin(), 550);
  EXPECT_EQ(SaveText(), before);
  EXPECT_TRUE(log.Contains("cannot save the progress: no space left on device"));

  files().SetFaultHook(nullptr);
  user().AddCoin(1);
  Restart();
  // 400 + 100 + 50 + 1: the next successful save writes the whole progress, including the 50 coins
  // whose own save failed.
  EXPECT_EQ(user().GetCoin(), 551);
}

}  // namespace
