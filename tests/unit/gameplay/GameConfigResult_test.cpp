// The end of a round: stars, score, medal and coins, what is stored in the player's progress and
// what the win opens; the bonus level's and the duel's results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/gameplay/RoundFixture.h"

namespace {

using tallowfen::GameConfig;
using tallowfen::LevelConfig;
using tallowfen::LevelData;

class GameConfigResultTest : public test::RoundFixture {
 protected:
  // Level 1 of chapter 1 with tasks two and three that only the test completes.
  static LevelConfig PlainLevel(int taskOneScore) {
    LevelConfig level;
    level.id = 1;
    level.Chapter = 1;
    level.Level = 1;
    level.TaskOneScore = taskOneScore;
    level.TaskTwoType = 1;
    level.TaskThreeType = 1;
    level.MetalScore = 1000;
    level.ArrowNum = 5;
    level.HitChance = 5;
    return level;
  }

  void StartRound(const LevelConfig& level) {
    auto& gc = Config();
    gc.GameMode = 1;
    gc.config = level;
    gc.data = User().GetLevelInfo(level.Chapter, level.id);
    gc.InitCurData();
  }

  // Gives chapter 1 levels 1 … count with the given stars each.
  void PlayChapterOne(int count, int stars) {
    for (int id = 1; id <= count; ++id) {
      User().UnlockLevel(1, id);
      User().ChangeLevelInfo(1, id, 10, stars, false);
    }
  }
};

TEST_F(GameConfigResultTest, CoinsAreTheTaskOneScoreTimesTheStarFactorRoundedUpInSinglePrecision) {
  struct Case {
    int stars, taskOneScore, coins;
  };
  // 1.2f * 100 is a little above 120, so one star at 100 pays 121 (120 in double precision).
  const Case cases[] = {{1, 100, 121}, {1, 50, 61}, {1, 30, 36}, {1, 25, 31}, {1, 45, 55},
                        {2, 100, 160}, {2, 33, 53}, {3, 100, 200}, {3, 45, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars, task one " + std::to_string(c.taskOneScore));
    StartRound(PlainLevel(c.taskOneScore));
    auto& gc = Config();
    gc.CurData.OneComplete = true;
    gc.CurData.TwoComplete = c.stars >= 2;
    gc.CurData.ThreeComplete = c.stars == 3;
    const int purse = User().GetCoin();

    gc.CalResult();

    EXPECT_EQ(gc.CurData.Star, c.stars);
    EXPECT_EQ(gc.Coin, c.coins);
    EXPECT_EQ(User().GetCoin(), purse + c.coins);
  }
}

TEST_F(GameConfigResultTest, ArrowsLeftAreWorthTenAndTheBestResultIsKept) {
  struct Case {
    int storedScore, storedStar;
    bool storedMetal;
    int metalScore;
    int twoTasks;  // stars of this round: task one plus how many of the other two
    int score, star;
    bool metal;  // what the progress holds afterwards
    bool assisted = false;  // drawn with the aim assist on: no medal this round
  };
  // Each round: 3 arrows left and a total of 70, so the score is 100.
  const Case cases[] = {
      {0, 0, false, 100, 0, 100, 1, true},    // first play, the medal exactly reached
      {0, 0, false, 101, 2, 100, 3, false},   // one short of the medal
      {120, 1, false, 100, 1, 120, 2, true},  // an earlier better score stays
      {90, 3, true, 200, 0, 100, 3, true},    // a worse round keeps stars and medal
      {0, 0, false, 100, 0, 100, 1, false, true},  // the medal reached with the aim assist: none
      {0, 0, true, 100, 0, 100, 1, true, true},    // … but one won unaided earlier stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.storedScore) + "/" + std::to_string(c.storedStar));
    User().ChangeLevelInfo(1, 1, c.storedScore, c.storedStar, c.storedMetal);
    LevelConfig level = PlainLevel(50);
    level.MetalScore = c.metalScore;
    StartRound(level);
    auto& gc = Config();
    gc.TotalBull = 70;
    gc.ArrowNum = 3;
    gc.CurData.OneComplete = true;
    gc.CurData.TwoComplete = c.twoTasks >= 1;
    gc.CurData.ThreeComplete = c.twoTasks >= 2;
    gc.AimAssisted = c.assisted;

    gc.CalResult();

    EXPECT_EQ(gc.CurData.Score, 100);
    EXPECT_EQ(gc.CurData.Metal, 100 >= c.metalScore && !c.assisted);
    const LevelData stored = User().GetLevelInfo(1, 1);
    EXPECT_EQ(stored.Score, c.score);
    EXPECT_EQ(stored.Star, c.star);
    EXPECT_EQ(stored.Metal, c.metal);
    ASSERT_TRUE(stored.lastTime.has_value());
    EXPECT_FALSE(stored.lastTime->empty());
  }
}

TEST_F(GameConfigResultTest, AWinOpensTheNextLevelOfTheChapterButNotPastItsThirtieth) {
  struct Case {
    int chapter, id;
    int next;  // the level that is open afterwards, 0 for none
  };
  for (const Case& c : {Case{1, 1, 2}, Case{1, 29, 30}, Case{1, 30, 0}, Case{2, 31, 32},
                        Case{2, 60, 0}}) {
    SCOPED_TRACE("level " + std::to_string(c.id));
    User().UnlockChapter(c.chapter);
    User().UnlockLevel(c.chapter, c.id);
    StartLevel(c.chapter, c.id);
    Config().CurData.OneComplete = true;
    Config().CalResult();
    EXPECT_TRUE(User().IsLevelUnlock(c.chapter, c.id));
    if (c.next)
      EXPECT_TRUE(User().IsLevelUnlock(c.chapter, c.next));
    else
      EXPECT_FALSE(User().IsLevelUnlock(c.chapter, c.id + 1));
  }
}

TEST_F(GameConfigResultTest, TheNextChapterOpensOnceTheStoredStarsOfThisChapterReachItsRequirement) {
  // The shipped chapter 2 asks for 40 stars of chapter 1.
  ASSERT_EQ(Data().chapterData[2].UnlockStarNum, 40);
  PlayChapterOne(12, 3);  // 36
  User().UnlockLevel(1, 13);
  User().ChangeLevelInfo(1, 13, 10, 1, false);  // 37

  auto win = [this](int id, int stars) {
    LevelConfig level = PlainLevel(20);
    level.id = level.Level = id;
    StartRound(level);
    auto& gc = Config();
    gc.CurData.OneComplete = true;
    gc.CurData.TwoComplete = stars >= 2;
    gc.CurData.ThreeComplete = stars >= 3;
    gc.CalResult();
  };

  User().UnlockLevel(1, 14);
  win(14, 2);  // 39
  EXPECT_FALSE(User().IsChapterUnlock(2));
  win(14, 1);  // the best of level 14 stays 2: still 39
  EXPECT_FALSE(User().IsChapterUnlock(2));
  // 38 before this result is stored, 40 after: the stored result counts.
  win(13, 2);
  EXPECT_TRUE(User().IsChapterUnlock(2));
  EXPECT_TRUE(User().IsLevelUnlock(2, 31));
  EXPECT_EQ(User().GetChapterStar(1), 40);
}

TEST_F(GameConfigResultTest, APlayedLevelIsSavedWithItsStarsScoreMedalAndCoins) {
  // The shipped level 1: task one 25, task two one ring of 9 or better, task three fewer than two
  // misses, medal at 32, five arrows and five shots.
  StartLevel(1, 1);
  auto& gc = Config();
  for (int ring : {8, 9, 7, 0, 6}) {
    ASSERT_TRUE(gc.CanShoot());
    gc.Shoot();
    gc.OneShootResult(ring);
  }
  EXPECT_FALSE(gc.CanShoot()) << "the shots are used up, one arrow is left";
  EXPECT_EQ(gc.ArrowNum, 1);
  ASSERT_TRUE(gc.CurData.OneComplete);
  gc.CalResult();

  EXPECT_EQ(gc.CurData.Score, 30 + 10);
  EXPECT_EQ(gc.CurData.Star, 3);
  EXPECT_EQ(gc.Coin, 50);

  Launch();  // the player comes back
  const LevelData saved = User().GetLevelInfo(1, 1);
  EXPECT_EQ(saved.Score, 40);
  EXPECT_EQ(saved.Star, 3);
  EXPECT_TRUE(saved.Metal);
  EXPECT_EQ(User().GetCoin(), 400 + 50);
  EXPECT_TRUE(User().IsLevelUnlock(1, 2));
}

TEST_F(GameConfigResultTest, ABonusLevelPaysItsIdPlusThePointsAndKeepsTheStoredScore) {
  User().UnlockLevel(1, 5);
  User().ChangeLevelInfo(1, 5, 55, 0, false);
  StartLevel(1, 5);
  auto& gc = Config();
  ASSERT_TRUE(gc.IsSpLevel());
  for (int points : {5, 10, 15, 7}) gc.OneShootResultSp(points);
  const int purse = User().GetCoin();

  gc.CalResultSp();

  EXPECT_EQ(gc.Coin, 5 + 37);
  EXPECT_EQ(User().GetCoin(), purse + 42);
  EXPECT_EQ(gc.CurData.Star, 0);
  EXPECT_FALSE(gc.CurData.Metal);
  EXPECT_TRUE(gc.CurData.OneComplete && gc.CurData.TwoComplete && gc.CurData.ThreeComplete);
  const LevelData stored = User().GetLevelInfo(1, 5);
  EXPECT_EQ(stored.Score, 55);
  EXPECT_EQ(stored.Star, 0);
  EXPECT_FALSE(stored.Metal);
  EXPECT_TRUE(User().IsLevelUnlock(1, 6));
}

TEST_F(GameConfigResultTest, ADuelWonOrDrawnPaysTwiceTheFee) {
  struct Case {
    int mine, theirs, coins;
  };
  auto& gc = Config();
  gc.GameMode = 2;
  gc.pvpConfig = Data().pvpData[2];
  const int fee = gc.pvpConfig.Fee;
  for (const Case& c : {Case{30, 30, 2 * fee}, Case{41, 30, 2 * fee}, Case{29, 30, 0}, Case{0, 0, 2 * fee}}) {
    SCOPED_TRACE(std::to_string(c.mine) + " to " + std::to_string(c.theirs));
    gc.InitCurDataPVP();
    gc.TotalBull = c.mine;
    gc.TotalBullPlayer1 = c.theirs;
    const int purse = User().GetCoin();
    gc.CalResultPVP();
    EXPECT_EQ(gc.Coin, c.coins);
    EXPECT_EQ(User().GetCoin(), purse + c.coins);
  }
}

}  // namespace
