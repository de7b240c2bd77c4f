// The sign-in week in a game left open: the calendar day turning while the window stays open
// moves the week on as a new start would.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "scenario/ShotRound.h"

namespace {

// Claimed on one day, the game left open through the next and into the day after: the missed
// day starts the week again while the game runs, so the next claim is day 1's, not day 3's.
// Open only into the next day, the week goes on with day 2.
TEST(SignInDay, AWindowLeftOpenAcrossAMissedDayStartsTheWeekAgain) {
  for (const int days : {1, 2}) {
    SCOPED_TRACE(days);
    test::ShotRound run(0);
    run.runtime.GetClock().SetFixed(1678269600);  // 8 March 2023, 10:00 UTC
    run.backend.RunSeconds(3.0);
    tallowfen::UserData& user = tallowfen::UserData::GetInstance();
    ASSERT_EQ(user.GetSignDayIndex(), 1);
    user.Sign();
    ASSERT_TRUE(user.IsSignToday());
    for (int h = 0; h < days * 24; ++h) {
      run.runtime.GetClock().Advance(3600);
      run.backend.RunSeconds(1.1);
    }
    EXPECT_EQ(user.GetSignDayIndex(), days == 1 ? 2 : 1);
    EXPECT_FALSE(user.IsSignToday());
    const int coins = user.GetCoin();
    user.Sign();
    EXPECT_EQ(user.GetCoin() - coins, tallowfen::GameData::GetInstance().SignData[days == 1 ? 2 : 1].coin);
  }
}

}  // namespace
