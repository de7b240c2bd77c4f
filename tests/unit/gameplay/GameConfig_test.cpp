// The round state at the start of a round and while shooting: bonus levels, the round start from
// the level and the player's equipment, the PVP start, who may shoot and how a shot is booked.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "unit/gameplay/RoundFixture.h"

namespace {

using tallowfen::GameConfig;
using Names = std::vector<std::string>;

// Adds nothing to the fixture: these tests start shipped levels through StartLevel or write the
// fields of the round state directly.
class GameConfigTest : public test::RoundFixture {};

// A bonus level has an id divisible by 5 but not by 30, as a chapter spans thirty ids: 25 and 115
// qualify, 30 and 90 do not. The answer needs no started round, just the config's id and the mode.
TEST_F(GameConfigTest, BonusLevelsAreEveryFifthButNotTheLastOfAChapterAndNeverInPvp) {
  struct Case {
    int id;
    bool bonus;
  };
  const Case cases[] = {{1, false}, {4, false}, {5, true},   {25, true}, {30, false},
                        {35, true}, {60, false}, {65, true}, {90, false}, {115, true}};
  auto& gc = Config();
  for (const Case& c : cases) {
    gc.config.id = c.id;
    gc.GameMode = 1;
    EXPECT_EQ(gc.IsSpLevel(), c.bonus) << "level " << c.id;
    gc.GameMode = 2;
    EXPECT_FALSE(gc.IsSpLevel()) << "level " << c.id << " in PVP";
  }
}

// The upgrades must come before StartLevel, because the round start reads them. Two of them give 5
// + 2 = 7 arrows, but the shots stay at 5.
TEST_F(GameConfigTest, RoundStartTakesArrowsAndShotsFromTheLevelPlusTheQuiverUpgrade) {
  User().UpgradeJiandai();
  User().UpgradeJiandai();
  StartLevel(1, 1);  // the shipped level 1: 5 arrows, 5 shots, target at 10

  auto& gc = Config();
  EXPECT_EQ(gc.ArrowNum, gc.config.ArrowNum + 2);
  EXPECT_EQ(gc.HitNum, gc.config.HitChance);
  EXPECT_EQ(gc.handSpeed, gc.config.HandSpeed);
  EXPECT_EQ(gc.breathLimite, gc.config.BreathSpeed);
  EXPECT_EQ(gc.JianbaSpeed, gc.config.MoveSpeed);
  EXPECT_TRUE(gc.BowRangeEnough);
  EXPECT_EQ(gc.GetShowArrow(), "prefab/arrow/jian_1");
  EXPECT_EQ(gc.DefWind.Name, Data().arrowData[1].Name);
}

TEST_F(GameConfigTest, RetryResetsTheCountersAndTasksButKeepsTheStoredRecordsIdentity) {
  User().ChangeLevelInfo(1, 1, 44, 2, true);
  StartLevel(1, 1);
  auto& gc = Config();
  // Copied before the retry, to be compared with the stamp in CurData afterwards.
  const auto stamp = gc.data.lastTime;
  ASSERT_TRUE(stamp.has_value() && !stamp->empty());

  // The four rings between them raise every shot counter: one miss, three nines or better, two
  // tens or better, one bull's eye and a total of 29.
  for (int ring : {0, 9, 10, 11}) {
    gc.Shoot();
    gc.OneShootResult(ring);
  }
  gc.red = 2;
  gc.CurData.Metal = true;
  // A retry is a second call on the same config and data, with nothing loaded again.
  gc.InitCurData();

  EXPECT_EQ(gc.ArrowNum, gc.config.ArrowNum);
  EXPECT_EQ(gc.HitNum, gc.config.HitChance);
  for (int counter : {gc.CurBull, gc.TotalBull, gc.Coin, gc.MissNum, gc.MoreThan9, gc.MoreThan10,
                      gc.BullEye, gc.red, gc.yellow, gc.blue})
    EXPECT_EQ(counter, 0);
  EXPECT_EQ(gc.CurData.id, 1);
  EXPECT_EQ(gc.CurData.Level, 1);
  // From the stored record the round takes over the id, level and stamp. Its 44 points, 2 stars
  // and medal are not copied into CurData, which collects this round's result from zero.
  EXPECT_EQ(gc.CurData.lastTime, stamp);
  EXPECT_EQ(gc.CurData.Star, 0);
  EXPECT_EQ(gc.CurData.Score, 0);
  EXPECT_FALSE(gc.CurData.Metal);
  EXPECT_FALSE(gc.CurData.OneComplete || gc.CurData.TwoComplete || gc.CurData.ThreeComplete);
}

// The round start copies the equipped arrow into DefWind, then takes it from the player and equips
// arrow 1. GetShowArrow still names arrow 3 when the player already has arrow 1 equipped, so it
// follows the round and not the equipment.
TEST_F(GameConfigTest, ASpecialArrowIsUsedUpByTheRoundThatStartsWithIt) {
  User().UnlockArrow(3);
  User().EquipArrow(3);
  StartLevel(1, 1);

  auto& gc = Config();
  EXPECT_EQ(gc.DefWind.id, 3);
  EXPECT_EQ(gc.DefWind.Defend, Data().arrowData[3].Defend);
  EXPECT_EQ(gc.GetShowArrow(), "prefab/arrow/jian_3");
  EXPECT_EQ(User().GetEquipArrow(), 1);
  EXPECT_FALSE(User().HaveOwnArrow(3));

  // The retry of that round is played with the plain arrow again.
  gc.InitCurData();
  EXPECT_EQ(gc.DefWind.id, 1);
}

// The limit is inclusive: level 30 stands at exactly 20 and is reached, as is level 60 at 30 with
// bow 2.
TEST_F(GameConfigTest, TheBowReachesTargetsUpToItsPower) {
  // The starting bow reaches 20; the shipped levels 29, 30 and 31 stand at 19.5, 20 and 18, level
  // 60 at 30.
  struct Case {
    int chapter, id;
    bool reached;
  };
  for (const Case& c : {Case{1, 29, true}, Case{1, 30, true}, Case{2, 31, true}, Case{2, 60, false}}) {
    StartLevel(c.chapter, c.id);
    EXPECT_EQ(Config().BowRangeEnough, c.reached) << "level " << c.id;
  }
  User().UnlockBow(2);
  User().EquipBow(2);
  // The reach is worked out at the round start, so the newly equipped bow counts from this call
  // on.
  StartLevel(2, 60);
  EXPECT_TRUE(Config().BowRangeEnough) << "bow 2 reaches 30";
}

TEST_F(GameConfigTest, PvpStartGivesBothSidesFiveShotsAndEitherSideMayBegin) {
  auto& gc = Config();
  gc.GameMode = 2;
  gc.pvpConfig = Data().pvpData[2];  // at 28: out of the starting bow's reach
  gc.ArrowNum = 3;
  std::set<int> firstTurns;
  // Each seed gives one draw of the first turn, and forty of them have to produce both sides. The
  // seeds are fixed, so the outcome is the same on every run.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    runtime_->GetRandom().Seed(seed);
    // Filled with 7 so that the reset has something to clear: a single counter left out would make
    // the sum below 7 instead of 0.
    gc.TotalBull = gc.TotalBullPlayer1 = gc.CurBull = gc.CurBullPlayer1 = gc.Coin = 7;
    gc.HitNum = gc.HitNumPlayer1 = 0;
    gc.InitCurDataPVP();
    firstTurns.insert(gc.turn);
    EXPECT_EQ(gc.HitNum, 5);
    EXPECT_EQ(gc.HitNumPlayer1, 5);
    EXPECT_EQ(gc.TotalBull + gc.TotalBullPlayer1 + gc.CurBull + gc.CurBullPlayer1 + gc.Coin, 0);
  }
  EXPECT_EQ(firstTurns, (std::set<int>{1, 2}));
  EXPECT_EQ(gc.ArrowNum, 3) << "the quiver is not the duel's";
  EXPECT_EQ(gc.handSpeed, gc.pvpConfig.HandSpeed);
  EXPECT_EQ(gc.breathLimite, gc.pvpConfig.BreathSpeed);
  EXPECT_EQ(gc.JianbaSpeed, gc.pvpConfig.MoveSpeed);
  EXPECT_FALSE(gc.BowRangeEnough);

  // Takes effect without another duel start, as the path is built from PlayerData when it is asked
  // for.
  gc.PlayerData.EquipArrow = 4;
  EXPECT_EQ(gc.GetShowArrowPlayer1(), "prefab/arrow/jian_4");
}

TEST_F(GameConfigTest, WhoMayShoot) {
  struct Case {
    int mode, arrows, hits, opponentHits;
    bool canShoot;
  };
  // Mode 1 needs an arrow and a shot, both above zero, and ignores the opponent's shots. Modes 2
  // and 3 ignore the quiver and go on while either side has a shot left.
  const Case cases[] = {
      {1, 1, 1, 0, true},  {1, 0, 5, 5, false}, {1, 5, 0, 5, false}, {1, -1, 3, 0, false},
      {2, 0, 1, 0, true},  {2, 0, 0, 1, true},  {2, 9, 0, 0, false}, {3, 0, 0, 2, true},
  };
  auto& gc = Config();
  for (const Case& c : cases) {
    gc.GameMode = c.mode;
    gc.ArrowNum = c.arrows;
    gc.HitNum = c.hits;
    gc.HitNumPlayer1 = c.opponentHits;
    EXPECT_EQ(gc.CanShoot(), c.canShoot)
        << "mode " << c.mode << " arrows " << c.arrows << " hits " << c.hits << "/" << c.opponentHits;
    // CanShootPVP looks at the shots alone in every mode, so in the second row it is true while
    // CanShoot is false.
    EXPECT_EQ(gc.CanShootPVP(), c.hits > 0 || c.opponentHits > 0);
  }
}

TEST_F(GameConfigTest, AShotIsBookedOnTheQuiverOrOnTheSideWhoseTurnItIs) {
  StartLevel(1, 1);
  auto& gc = Config();
  Deliver();

  gc.Shoot();
  EXPECT_EQ(gc.ArrowNum, 4);
  EXPECT_EQ(gc.HitNum, 4);
  EXPECT_EQ(Deliver(), (Names{"Msg_ArrowNum", "Msg_HitNum", "Msg_DecreaseArrowNum=1"}));

  gc.GameMode = 2;
  // The mode is switched without InitCurDataPVP, so the shots of both sides are set by hand. Turn
  // 1 books on HitNum and turn 2 on HitNumPlayer1: one shot leaves 4, two leave 3.
  gc.HitNum = gc.HitNumPlayer1 = 5;
  gc.turn = 1;
  gc.Shoot();
  gc.turn = 2;
  gc.Shoot();
  gc.Shoot();
  EXPECT_EQ(gc.HitNum, 4);
  EXPECT_EQ(gc.HitNumPlayer1, 3);
  EXPECT_EQ(gc.ArrowNum, 4);
  EXPECT_EQ(Deliver(), (Names{"Msg_HitNum", "Msg_HitNum", "Msg_HitNum"}));

  // The player's shot timer books the player's shot whoever's turn it is.
  gc.ShootPlayer0();
  EXPECT_EQ(gc.HitNum, 3);
  EXPECT_EQ(gc.HitNumPlayer1, 3);
}

// AddHit and AddHitPlayer0 change the same counter, 2 - 5 = -3, and nothing stops it at zero.
// Lowering the arrows sends the plain Msg_ArrowNum; Msg_DecreaseArrowNum belongs to Shoot.
TEST_F(GameConfigTest, CountersMayBeRaisedOrLoweredAndEachChangeIsAnnounced) {
  auto& gc = Config();
  gc.AddArrow(3);
  gc.AddArrow(-1);
  gc.AddHit(2);
  gc.AddHitPlayer0(-5);
  gc.AddHitPlayer1(4);
  EXPECT_EQ(gc.ArrowNum, 2);
  EXPECT_EQ(gc.HitNum, -3);
  EXPECT_EQ(gc.HitNumPlayer1, 4);
  EXPECT_EQ(Deliver(),
            (Names{"Msg_ArrowNum", "Msg_ArrowNum", "Msg_HitNum", "Msg_HitNum", "Msg_HitNum"}));
}

}  // namespace
