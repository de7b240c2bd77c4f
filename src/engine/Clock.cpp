/*
 * Reads the time from a replaceable source function and converts between instants and local
 * calendar fields.
 */
#include "engine/Clock.h"

#include <chrono>

namespace engine {

Clock::Clock() { UseSystem(); }

void Clock::UseSystem() {
  source_ = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
}

void Clock::SetFixed(std::time_t t) {
  fixed_ = t;
  source_ = [this] { return fixed_; };
}

void Clock::Advance(std::time_t seconds) {
  // Read before freezing: advancing a running clock also stops it at the new time.
  const std::time_t now = source_();
  SetFixed(now + seconds);
}

LocalDateTime Clock::ToLocal(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime d;
  // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
  d.year = tm.tm_year + 1900;
  d.month = tm.tm_mon + 1;
  d.day = tm.tm_mday;
  d.hour = tm.tm_hour;
  d.minute = tm.tm_min;
  d.second = tm.tm_sec;
  d.dayOfWeek = tm.tm_wday;
  d.dayOfYear = tm.tm_yday + 1;
  return d;
}

std::time_t Clock::FromLocal(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // A negative value makes mktime work out whether daylight saving applies.
  tm.tm_isdst = -1;
  return mktime(&tm);
}

}  // namespace engine
