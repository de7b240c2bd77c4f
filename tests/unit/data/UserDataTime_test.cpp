/*
 * Checks how local times become text stamps and back, and how two local times are subtracted. Each
 * test fixes the time zone first, then builds a Runtime whose clock feeds UserData::Now(). Local()
 * builds the inputs and ExpectLocal() compares results field by field, so a failure names the
 * field that differs.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "UserDataFixture.h"

namespace {

using tallowfen::UserData;

engine::LocalDateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
  engine::LocalDateTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return t;
}

void ExpectLocal(const engine::LocalDateTime& t, int y, int mo, int d, int h, int mi, int s = 0) {
  EXPECT_EQ(t.year, y);
  EXPECT_EQ(t.month, mo);
  EXPECT_EQ(t.day, d);
  EXPECT_EQ(t.hour, h);
  EXPECT_EQ(t.minute, mi);
  EXPECT_EQ(t.second, s);
}

TEST(UserDataTimeTest, StampsCountLocalSecondsFromTheLocalBase) {
  struct Case {
    const char* zone;
    engine::LocalDateTime moment;
    std::time_t unix;
    const char* stamp;
  };
  // Stamps count from the local reading of Unix time 0. For Berlin in July, noon read as if it
  // were UTC is 1720612800; less the base of 3600 that gives 1720609200, an hour more than the
  // real Unix time.
  for (const Case& c : {
           // In UTC a stamp is the Unix time.
           Case{"UTC", Local(2023, 6, 15, 12, 0), 1686830400, "1686830400"},
           // Berlin's base is 01:00 local; in winter the offsets cancel, in summer an hour remains.
           Case{"Europe/Berlin", Local(2024, 1, 10, 12, 0), 1704884400, "1704884400"},
           Case{"Europe/Berlin", Local(2024, 7, 10, 12, 0), 1720605600, "1720609200"},
           // New York's base is 19:00 on the evening before; summer time is an hour closer to UTC.
           Case{"America/New_York", Local(2024, 7, 10, 12, 0), 1720627200, "1720630800"},
       }) {
    test::ScopedTimeZone zone(c.zone);
    engine::Runtime rt;
    rt.GetClock().SetFixed(c.unix);
    EXPECT_EQ(UserData::ConvertDateTimeString(UserData::Now()), c.stamp) << c.zone;
    // The moment built by hand must give the same stamp as the clock, so the stamp depends on the
    // local fields and not on the clock.
    EXPECT_EQ(UserData::ConvertDateTimeString(c.moment), c.stamp) << c.zone;
    const auto back = UserData::GetTime(c.stamp);
    ExpectLocal(back, c.moment.year, c.moment.month, c.moment.day, c.moment.hour, c.moment.minute);
  }
}

TEST(UserDataTimeTest, TheEmptyStampIsTheBaseAndAnUnreadableOneIsToo) {
  test::ScopedTimeZone zone("Europe/Berlin");
  engine::Runtime rt;
  ExpectLocal(UserData::GetTime(""), 1970, 1, 1, 1, 0);
  ExpectLocal(UserData::TimeBase(), 1970, 1, 1, 1, 0);
  ExpectLocal(UserData::GetTime("-3600"), 1970, 1, 1, 0, 0);
  // 90061 is 86400 + 3600 + 60 + 1: a day, an hour, a minute and a second after 01:00 on 1
  // January.
  ExpectLocal(UserData::GetTime("90061"), 1970, 1, 2, 2, 1, 1);
  EXPECT_EQ(UserData::GetTime("90061").dayOfYear, 2);
  EXPECT_EQ(UserData::GetTime("90061").dayOfWeek, 5);  // a Friday

  engine::LogCapture log;
  // The whole text must be an integer in range: trailing letters, a leading blank, overflow and a
  // fraction each fall back to the base and log once.
  for (const char* bad : {"12ab", " 5", "99999999999999999999", "1.5"}) {
    ExpectLocal(UserData::GetTime(bad), 1970, 1, 1, 1, 0);
  }
  EXPECT_EQ(log.Count("unreadable time stamp"), 4);
}

TEST(UserDataTimeTest, OffsetsAreDifferencesOfLocalTimes) {
  test::ScopedTimeZone zone("Europe/Berlin");
  engine::Runtime rt;
  // 01:30 CET and 03:30 CEST on the night clocks go forward: one real hour, two on the wall.
  rt.GetClock().SetFixed(1711845000);
  const auto before = UserData::Now();
  rt.GetClock().SetFixed(1711848600);
  const auto after = UserData::Now();
  ExpectLocal(before, 2024, 3, 31, 1, 30);
  ExpectLocal(after, 2024, 3, 31, 3, 30);
  // Only 3600 s passed on the clock, but the wall times 01:30 and 03:30 differ by 7200.
  EXPECT_EQ(UserData::GetTimeOffset(after, before), 7200);
  EXPECT_EQ(UserData::GetTimeOffset(before, after), -7200);
  EXPECT_EQ(UserData::GetTimeOffset(Local(2024, 1, 1, 0, 0, 5), Local(2023, 12, 31, 23, 59, 59)), 6);
  const std::string s = UserData::ConvertDateTimeString(after);
  EXPECT_EQ(UserData::ConvertDateTimeString(UserData::GetTime(s)), s);
}

}  // namespace
