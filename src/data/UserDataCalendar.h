#pragma once
// Calendar arithmetic on local date-times, with no time zone involved: a local date-time is
// counted as seconds on a uniform calendar (as if it were UTC). Differences between two local
// times are then plain subtraction, which is how the progress stamps are defined.

#include <chrono>
#include <cstdint>

#include "engine/Clock.h"

namespace tallowfen::calendar {

inline std::int64_t DayNumber(const engine::LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                      std::chrono::day{static_cast<unsigned>(t.day)}};
  return day.time_since_epoch().count();
}

inline std::int64_t WallSeconds(const engine::LocalDateTime& t) {
  return DayNumber(t) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

inline engine::LocalDateTime FromWallSeconds(std::int64_t seconds) {
  using namespace std::chrono;
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const sys_days day{std::chrono::days{days}};
  const year_month_day ymd{day};
  engine::LocalDateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
  t.dayOfYear = static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
  return t;
}

// Calendar days from the date of earlier to the date of later (negative when later is before).
inline std::int64_t DaysBetween(const engine::LocalDateTime& later, const engine::LocalDateTime& earlier) {
  return DayNumber(later) - DayNumber(earlier);
}

inline bool SameDate(const engine::LocalDateTime& a, const engine::LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace tallowfen::calendar
