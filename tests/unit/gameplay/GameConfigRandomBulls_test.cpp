// The computer opponent's planned rings, over many seeds for several stage strengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <set>
#include <string>

#include "unit/gameplay/RoundFixture.h"

namespace {

class GameConfigRandomBullsTest : public test::RoundFixture {
 protected:
  // Plans for seeds 1 … seeds with stage strength level; calls check(plan) for each.
  template <typename Check>
  void ForSeeds(int level, int seeds, Check check) {
    auto& gc = Config();
    gc.GameMode = 2;
    gc.pvpConfig.Level = level;
    for (int seed = 1; seed <= seeds; ++seed) {
      runtime_->GetRandom().Seed(static_cast<std::uint64_t>(seed));
      gc.RandomBulls();
      SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
      check(gc.bulls);
    }
  }
};

TEST_F(GameConfigRandomBullsTest, TheLastTwoRingsMakeUpTheTargetTotalWithTheSmallerHalfFirst) {
  for (int level : {1, 4, 7, 8, 9, 10, 12}) {
    const int lowest = 5 * level - 5, highest = 5 * level + 3;
    std::set<int> firstThree, targets;
    ForSeeds(level, 1500, [&](const std::array<int, 5>& b) {
      for (int k = 0; k < 3; ++k) firstThree.insert(b[k]);
      const int sum = b[0] + b[1] + b[2];
      const int gap = b[3] + b[4];
      EXPECT_LE(gap, 24);
      EXPECT_TRUE(b[3] == gap / 2 && b[4] == gap - gap / 2)
          << "split " << b[3] << " + " << b[4];
      // The gap is the distance from the first three to the target, on either side of it.
      const bool above = sum + gap >= lowest && sum + gap <= highest;
      const bool below = sum - gap >= lowest && sum - gap <= highest;
      EXPECT_TRUE(above || below) << "first three " << sum << ", gap " << gap;
      if (above) targets.insert(sum + gap);
      if (below) targets.insert(sum - gap);
    });
    // (From level 12 on only three rings of 31 or more can be kept, and a 6 never is.)
    if (level <= 10)
      EXPECT_EQ(firstThree, (std::set<int>{6, 7, 8, 9, 10, 12})) << "an 11 is a bull's-eye, 12";
    else
      EXPECT_EQ(firstThree, (std::set<int>{7, 8, 9, 10, 12}));
    // Every target a plan can meet is drawn: three rings of 6 … 12 and a gap of at most 24
    // reach totals from -6 to 60.
    std::set<int> reachable;
    for (int t = std::max(lowest, -6); t <= std::min(highest, 60); ++t) reachable.insert(t);
    EXPECT_EQ(targets, reachable) << "level " << level;
  }
}

TEST_F(GameConfigRandomBullsTest, AStrongOpponentsPlanLandsOnTheTargetTotal) {
  // With a target of 45 … 53 the first three (18 … 36) always fall short, so the plan's five
  // rings add up to the target exactly; a difference of 23 is split 11 and 12, 24 gives two 12s.
  std::set<int> totals;
  bool sawTwentyThree = false, sawTwentyFour = false;
  ForSeeds(10, 3000, [&](const std::array<int, 5>& b) {
    const int total = std::accumulate(b.begin(), b.end(), 0);
    EXPECT_GE(total, 45);
    EXPECT_LE(total, 53);
    totals.insert(total);
    if (b[3] + b[4] == 23) {
      sawTwentyThree = true;
      EXPECT_EQ(b[3], 11);
      EXPECT_EQ(b[4], 12);
    }
    if (b[3] + b[4] == 24) {
      sawTwentyFour = true;
      EXPECT_EQ(b[3], 12);
      EXPECT_EQ(b[4], 12);
    }
  });
  EXPECT_EQ(totals.size(), 9u);
  EXPECT_TRUE(sawTwentyThree);
  EXPECT_TRUE(sawTwentyFour);
}

TEST_F(GameConfigRandomBullsTest, APlanIsTheSameForTheSameSeed) {
  auto& gc = Config();
  gc.pvpConfig.Level = 8;
  runtime_->GetRandom().Seed(77);
  gc.RandomBulls();
  const auto first = gc.bulls;
  runtime_->GetRandom().Seed(77);
  gc.RandomBulls();
  EXPECT_EQ(gc.bulls, first);
}

TEST_F(GameConfigRandomBullsTest, AStageStrongerThanAnyPlanCanMeetGetsTheStrongestPlan) {
  // From level 14 on, every target is more than 24 above the best three rings: no draw could
  // ever be kept. The opponent then aims at the best total a plan can make.
  for (int level : {14, 20, 100}) {
    ForSeeds(level, 5, [&](const std::array<int, 5>& b) {
      EXPECT_EQ(b, (std::array<int, 5>{12, 12, 12, 12, 12}));
    });
  }
}

}  // namespace
