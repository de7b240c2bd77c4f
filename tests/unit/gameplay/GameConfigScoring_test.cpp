// Scoring one landed shot: the counters, the arrows won back, the messages in the order the HUD
// and the target receive them, and the three tasks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/gameplay/RoundFixture.h"

namespace {

using tallowfen::GameConfig;
using tallowfen::LevelConfig;
using Names = std::vector<std::string>;

// Level 1 of chapter 1 (unlocked for every player) with tasks that the shots under test do not
// complete unless a case asks for it.
LevelConfig QuietLevel() {
  // The values are chosen so that a shot leaves every task open. A total of 1000 is out of reach
  // for the few shots these tests fire, and type 1 does not complete task two or three, as the
  // first row of the task type table shows.
  LevelConfig level;
  level.id = 1;
  level.Chapter = 1;
  level.Level = 1;
  level.TaskOneScore = 1000;
  level.TaskTwoType = 1;
  level.TaskThreeType = 1;
  level.MetalScore = 1000;
  level.ArrowNum = 10;
  level.HitChance = 10;
  return level;
}

class GameConfigScoringTest : public test::RoundFixture {
 protected:
  // Reads the stored record before InitCurData, which takes the round's identity and time stamp
  // from it. The closing Deliver empties the queue of anything the round start sent, so the next
  // Deliver returns the messages of the shots alone.
  void StartRound(const LevelConfig& level) {
    auto& gc = Config();
    gc.GameMode = 1;
    gc.config = level;
    gc.data = User().GetLevelInfo(level.Chapter, level.id);
    gc.InitCurData();
    Deliver();
  }
};

// Ring 11 is the bull's eye: it is worth 10 points, not 11, and counts as a nine, a ten and an eye
// at once. With the earlier 20 on the board the total becomes 30.
TEST_F(GameConfigScoringTest, OneShotCountsItsRingAndWinsArrowsBackForNineAndBetter) {
  struct Case {
    int bull;
    bool charge;  // holds a perfect-aim charge
    int points, miss, nines, tens, eyes, arrowsBack;
    Names messages;
  };
  // The message lists are compared in order. Rings 9 and 10 send Msg_IncreaseArrowNum before
  // Msg_ArrowBack, while ring 11 sends them the other way round. A held charge changes the outcome
  // at ring 11 alone; the two rows for ring 9 are equal with and without it.
  const Case cases[] = {
      {0, false, 0, 1, 0, 0, 0, 0, {"Msg_JianbaBlink=0", "Msg_BullNum"}},
      {5, false, 5, 0, 0, 0, 0, 0, {"Msg_JianbaBlink=5", "Msg_BullNum"}},
      {8, true, 8, 0, 0, 0, 0, 0, {"Msg_JianbaBlink=8", "Msg_BullNum"}},
      {9, false, 9, 0, 1, 0, 0, 1,
       {"Msg_JianbaBlink=9", "Msg_ArrowNum", "Msg_IncreaseArrowNum=1", "Msg_ArrowBack=1",
        "Msg_JianbaGreate", "Msg_BullNum"}},
      {9, true, 9, 0, 1, 0, 0, 1,
       {"Msg_JianbaBlink=9", "Msg_ArrowNum", "Msg_IncreaseArrowNum=1", "Msg_ArrowBack=1",
        "Msg_JianbaGreate", "Msg_BullNum"}},
      {10, false, 10, 0, 1, 1, 0, 1,
       {"Msg_JianbaBlink=10", "Msg_ArrowNum", "Msg_IncreaseArrowNum=1", "Msg_ArrowBack=1",
        "Msg_JianbaGreate", "Msg_BullNum"}},
      {11, false, 10, 0, 1, 1, 1, 2,
       {"Msg_JianbaBlink=11", "Msg_ArrowNum", "Msg_ArrowBack=2", "Msg_IncreaseArrowNum=2",
        "Msg_JianbaPerfect", "Msg_BullNum"}},
      // The charge put the arrow there, so it wins nothing back.
      {11, true, 10, 0, 1, 1, 1, 0, {"Msg_JianbaBlink=11", "Msg_JianbaPerfect", "Msg_BullNum"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ring " + std::to_string(c.bull) + (c.charge ? " with a charge" : ""));
    if (c.charge) User().AddMiaozhun();
    StartRound(QuietLevel());
    auto& gc = Config();
    // Has to follow StartRound, because InitCurData sets the total back to 0.
    gc.TotalBull = 20;  // an earlier shot
    const int arrows = gc.ArrowNum;

    gc.OneShootResult(c.bull);

    // CurBull keeps the ring as it was hit, so it holds 11 where the total grew by 10.
    EXPECT_EQ(gc.CurBull, c.bull);
    EXPECT_EQ(gc.TotalBull, 20 + c.points);
    EXPECT_EQ(gc.MissNum, c.miss);
    EXPECT_EQ(gc.MoreThan9, c.nines);
    EXPECT_EQ(gc.MoreThan10, c.tens);
    EXPECT_EQ(gc.BullEye, c.eyes);
    EXPECT_EQ(gc.ArrowNum, arrows + c.arrowsBack);
    // OneShootResult runs here without Shoot before it. Shoot is what takes an arrow and a shot
    // away, so the shots must still stand at their starting 10.
    EXPECT_EQ(gc.HitNum, QuietLevel().HitChance) << "shots are never given back";
    EXPECT_EQ(Deliver(), c.messages);
    // The player's progress lasts from row to row, as StartRound renews just the round. Without
    // this the charge of the ring 8 row would still be held in the ring 9 row that expects none.
    if (c.charge) User().UseMiaozhun();
  }
}

// The totals run 8, 15, 21 against a goal of 15. Reaching the goal exactly is enough, and the
// announcement comes after Msg_BullNum, when the total has already been raised.
TEST_F(GameConfigScoringTest, TaskOneCompletesOnceWhenTheTotalReachesItsScore) {
  LevelConfig level = QuietLevel();
  level.TaskOneScore = 15;
  StartRound(level);
  auto& gc = Config();

  gc.OneShootResult(8);
  EXPECT_FALSE(gc.CurData.OneComplete);
  EXPECT_EQ(Deliver(), (Names{"Msg_JianbaBlink=8", "Msg_BullNum"}));

  gc.OneShootResult(7);  // exactly 15
  EXPECT_TRUE(gc.CurData.OneComplete);
  EXPECT_EQ(Deliver(), (Names{"Msg_JianbaBlink=7", "Msg_BullNum", "Msg_TaskComplte=1"}));

  gc.OneShootResult(6);
  EXPECT_EQ(Deliver(), (Names{"Msg_JianbaBlink=6", "Msg_BullNum"})) << "announced once";
}

// Type 2 counts rings of 9 or better, type 3 tens or better and type 5 bull's eyes, each complete
// when the count reaches the number. Type 4 wants fewer misses than its number, so shots 0 and 7
// pass with number 2 (one miss) while 5 and 0 fail with number 1. Since a later miss could still
// break it, it is settled by CalResult. Types 1 and 6 stay open whatever is hit.
TEST_F(GameConfigScoringTest, TaskTypesTwoToFiveForTaskTwoAndTaskThree) {
  struct Case {
    int type, number;
    std::vector<int> shots;
    bool afterShots;  // complete once the shots have landed
    bool atEnd;       // complete after the won round's result
  };
  const Case cases[] = {
      {1, 0, {10, 11}, false, false},  // the total is task one's alone
      {2, 2, {9, 5}, false, false},
      {2, 2, {9, 11}, true, true},
      {3, 1, {9}, false, false},
      {3, 1, {10}, true, true},
      {3, 2, {10, 11}, true, true},
      {4, 1, {5, 6}, false, true},  // judged at the end only
      {4, 1, {5, 0}, false, false},
      {4, 2, {0, 7}, false, true},
      {4, 0, {5}, false, false},  // fewer than no misses is impossible
      {5, 1, {10}, false, false},
      {5, 1, {11}, true, true},
      {6, 0, {11}, false, false},
  };
  // Both tasks run through the same table, which holds them to the same rules.
  for (int task : {2, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("task " + std::to_string(task) + " type " + std::to_string(c.type) +
                   " number " + std::to_string(c.number));
      LevelConfig level = QuietLevel();
      level.TaskOneScore = 1;  // so that the round can be won
      (task == 2 ? level.TaskTwoType : level.TaskThreeType) = c.type;
      (task == 2 ? level.TaskTwoNum : level.TaskThreeNum) = c.number;
      StartRound(level);
      auto& gc = Config();
      for (int ring : c.shots) gc.OneShootResult(ring);

      // A reference, not a copy: the same name is read again after CalResult, which can still
      // complete a task of type 4.
      const bool& flag = task == 2 ? gc.CurData.TwoComplete : gc.CurData.ThreeComplete;
      EXPECT_EQ(flag, c.afterShots);
      const std::string announced = "Msg_TaskComplte=" + std::to_string(task);
      int announcements = 0;
      // Adds 1 for each match. Task one is announced in these rounds too, so the message is
      // compared together with its task number.
      for (const std::string& seen : Deliver()) announcements += seen == announced;
      EXPECT_EQ(announcements, c.afterShots ? 1 : 0);

      gc.CalResult();
      EXPECT_EQ(flag, c.atEnd);
      // One star is task one's and the second belongs to the task under test; the other task has
      // type 1 and adds none. CalResult also stores the result, but the star count starts from 0
      // in each new round.
      EXPECT_EQ(gc.CurData.Star, c.atEnd ? 2 : 1);
    }
  }
}

// A single bull's eye completes all three tasks: its 10 points reach task one's score, it is the
// one eye task two asks for and the one ten or better task three asks for.
TEST_F(GameConfigScoringTest, TheTaskAnnouncementsFollowTheShotsMessagesInTaskOrder) {
  LevelConfig level = QuietLevel();
  level.TaskOneScore = 10;
  level.TaskTwoType = 5;
  level.TaskTwoNum = 1;
  level.TaskThreeType = 3;
  level.TaskThreeNum = 1;
  StartRound(level);

  Config().OneShootResult(11);
  EXPECT_EQ(Deliver(), (Names{"Msg_JianbaBlink=11", "Msg_ArrowNum", "Msg_ArrowBack=2",
                              "Msg_IncreaseArrowNum=2", "Msg_JianbaPerfect", "Msg_BullNum",
                              "Msg_TaskComplte=1", "Msg_TaskComplte=2", "Msg_TaskComplte=3"}));
}

// A duel pays 12 for ring 11, where a level pays 10, and reports that value with Msg_HitResult.
// The other rings pay their own number. Both sides send the same message names, so a listener
// can't tell from these who shot.
TEST_F(GameConfigScoringTest, DuelShotsScoreABullsEyeAsTwelveForEitherSideAndWinNothingBack) {
  auto& gc = Config();
  gc.GameMode = 2;
  gc.pvpConfig = Data().pvpData[1];
  gc.InitCurDataPVP();
  // Set after the duel start, which leaves the quiver alone. The check after the loop compares
  // with this 4 to show that nines and bull's eyes win no arrows back here.
  gc.ArrowNum = 4;
  Deliver();

  struct Case {
    int side;  // 0 the player, 1 the opponent
    int bull;
    int total;  // that side's total afterwards
    Names messages;
  };
  // The rows build on each other, because each side's total carries on: the player goes 12, 22, 29
  // and the opponent 9, 21, 21. Moving or inserting a row changes the totals expected after it.
  const Case cases[] = {
      {0, 11, 12,
       {"Msg_JianbaBlink=11", "Msg_HitResult=12", "Msg_JianbaPerfect", "Msg_BullNum"}},
      {1, 9, 9, {"Msg_JianbaBlink=9", "Msg_JianbaGreate", "Msg_BullNum"}},
      {0, 10, 22, {"Msg_JianbaBlink=10", "Msg_JianbaGreate", "Msg_BullNum"}},
      {1, 11, 21,
       {"Msg_JianbaBlink=11", "Msg_HitResult=12", "Msg_JianbaPerfect", "Msg_BullNum"}},
      {1, 0, 21, {"Msg_JianbaBlink=0", "Msg_BullNum"}},
      {0, 7, 29, {"Msg_JianbaBlink=7", "Msg_BullNum"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("side " + std::to_string(c.side) + " ring " + std::to_string(c.bull));
    if (c.side == 0) {
      gc.OneShootResultPlayer0(c.bull);
      EXPECT_EQ(gc.CurBull, c.bull);
      EXPECT_EQ(gc.TotalBull, c.total);
    } else {
      gc.OneShootResultPlayer1(c.bull);
      EXPECT_EQ(gc.CurBullPlayer1, c.bull);
      EXPECT_EQ(gc.TotalBullPlayer1, c.total);
    }
    EXPECT_EQ(Deliver(), c.messages);
  }
  EXPECT_EQ(gc.ArrowNum, 4);
  EXPECT_EQ(gc.MoreThan9 + gc.MoreThan10 + gc.BullEye + gc.MissNum, 0) << "no tasks in a duel";
  EXPECT_FALSE(gc.CurData.OneComplete);
}

// CurBull holds the latest box, 15, and the total holds both, 5 + 15 = 20. A gift box sends no
// target message. Both boxes are scored before one Deliver, so its two Msg_BullNum entries also
// show that equal messages in a frame are not merged.
TEST_F(GameConfigScoringTest, AGiftBoxAddsItsPoints) {
  StartRound(QuietLevel());
  auto& gc = Config();
  gc.OneShootResultSp(5);
  gc.OneShootResultSp(15);
  EXPECT_EQ(gc.CurBull, 15);
  EXPECT_EQ(gc.TotalBull, 20);
  EXPECT_EQ(gc.ArrowNum, QuietLevel().ArrowNum);
  EXPECT_EQ(Deliver(), (Names{"Msg_BullNum", "Msg_BullNum"}));
}

}  // namespace
