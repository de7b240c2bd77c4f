#include <gtest/gtest.h>

#include <string>

#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "UserDataFixture.h"

namespace {

using tallowfen::PrefKeys;

class UserDataSignTest : public test::ProgressTest {
 protected:
  // Claimed days of the current week, as the sign-in panel shows them.
  std::string Claimed() {
    std::string days;
    for (int d = 1; d <= 7; ++d) days += user().IsSign(d) ? 'x' : '.';
    return days;
  }
  // The game regains focus.
  void Focus() { user().InitSignData(); }
};

TEST_F(UserDataSignTest, AWeekOfConsecutiveClaimsPaysEveryDayOnce) {
  SetNow(2023, 6, 12, 9, 0);
  EXPECT_EQ(user().GetSignDayIndex(), 1);
  int expectedCoins = 400;
  const int coins[] = {10, 20, 30, 40, 50, 60, 100};
  for (int d = 1; d <= 7; ++d) {
    if (d > 1) {
      AdvanceDays(1);
      Restart();  // opened once a day
    }
    EXPECT_EQ(user().GetSignDayIndex(), d);
    EXPECT_FALSE(user().IsSignToday());
    user().Sign();
    user().Sign();  // a second claim the same day pays nothing
    expectedCoins += coins[d - 1];
    EXPECT_EQ(user().GetCoin(), expectedCoins);
    EXPECT_TRUE(user().IsSignToday());
  }
  EXPECT_EQ(Claimed(), "xxxxxxx");

  // The eighth day starts a new week.
  AdvanceDays(1);
  Restart();
  EXPECT_EQ(Claimed(), ".......");
  EXPECT_EQ(user().GetSignDayIndex(), 1);
  EXPECT_EQ(prefs().GetString(PrefKeys::SignFirst), "");
}

TEST_F(UserDataSignTest, TheWeekGoesOnAcrossTheTurnOfTheYearInLocalTime) {
  test::ScopedTimeZone berlin("Europe/Berlin");
  for (int year : {2023, 2024}) {  // 2024 is a leap year: 31 December is its day 366
    prefs().SetString(PrefKeys::SignFirst, "");
    Focus();
    SetNow(year, 12, 31, 23, 30);
    user().Sign();
    EXPECT_EQ(Claimed(), "x......");
    // 45 minutes later it is another day in Berlin (still 31 December in UTC).
    SetNow(year + 1, 1, 1, 0, 15);
    Focus();
    EXPECT_EQ(user().GetSignDayIndex(), 2) << year;
    EXPECT_EQ(Claimed(), "x......") << year;
    user().Sign();
    EXPECT_EQ(Claimed(), "xx.....") << year;
  }
}

TEST_F(UserDataSignTest, MissingADayStartsANewWeekAtTheNextLoadOrFocus) {
  SetNow(2023, 6, 12, 9, 0);
  user().Sign();
  AdvanceDays(1);
  Focus();
  user().Sign();
  EXPECT_EQ(Claimed(), "xx.....");

  // Two days after the last claim.
  AdvanceDays(2);
  Focus();
  EXPECT_EQ(Claimed(), ".......");
  EXPECT_EQ(user().GetSignDayIndex(), 1);
  EXPECT_NE(prefs().GetString(PrefKeys::SignLast), "") << "the last claim stays known";
  user().Sign();
  EXPECT_EQ(Claimed(), "x......");

  // Also when the game is opened, not only on focus.
  AdvanceDays(3);
  Restart();
  EXPECT_EQ(Claimed(), ".......");
}

TEST_F(UserDataSignTest, AGameLeftOpenPastTheWeekStartsTheNextOneOnClaim) {
  SetNow(2023, 6, 12, 9, 0);
  for (int d = 1; d <= 7; ++d) {
    user().Sign();
    AdvanceDays(1);
  }
  // Day 8 without a load or a focus change: the old week is over, nothing of it counts.
  EXPECT_EQ(user().GetSignDayIndex(), 1);
  EXPECT_FALSE(user().IsSignToday());
  EXPECT_EQ(Claimed(), ".......");
  const int coins = user().GetCoin();
  user().Sign();
  EXPECT_EQ(user().GetCoin(), coins + 10);
  EXPECT_EQ(Claimed(), "x......");
  EXPECT_EQ(prefs().GetString(PrefKeys::SignFirst), tallowfen::UserData::ConvertDateTimeString(tallowfen::UserData::Now()));

  // A clock set back before the first claim is the start of a week too.
  AdvanceDays(-3);
  EXPECT_EQ(user().GetSignDayIndex(), 1);
  EXPECT_TRUE(user().IsOverSevenDay());
}

TEST_F(UserDataSignTest, DayChecks) {
  SetNow(2023, 6, 12, 9, 0);
  EXPECT_TRUE(user().IsOverSevenDay()) << "no week yet";
  EXPECT_FALSE(user().IsDayContinue(tallowfen::UserData::Now())) << "no claim yet";
  user().Sign();
  const auto claim = tallowfen::UserData::Now();
  auto at = [&](int days, int hour) {
    auto t = tallowfen::UserData::GetTime(tallowfen::UserData::ConvertDateTimeString(claim));
    SetNow(t.year, t.month, t.day, hour, 0);
    AdvanceDays(days);
    return tallowfen::UserData::Now();
  };
  EXPECT_TRUE(user().IsDayContinue(at(0, 23)));
  EXPECT_TRUE(user().IsDayContinue(at(1, 0)));
  EXPECT_TRUE(user().IsDayContinue(at(1, 23)));
  EXPECT_FALSE(user().IsDayContinue(at(2, 0)));
  EXPECT_FALSE(user().IsDayContinue(at(0, 8))) << "earlier than the last claim";
  at(6, 23);
  EXPECT_FALSE(user().IsOverSevenDay());
  at(7, 0);
  EXPECT_TRUE(user().IsOverSevenDay());
  at(366, 9);  // the same day of the year, a year later
  EXPECT_TRUE(user().IsOverSevenDay());
  EXPECT_FALSE(user().IsDayContinue(tallowfen::UserData::Now()));
}

}  // namespace
