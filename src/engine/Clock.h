#pragma once
// Local date and time. The source is injectable so tests can stand on any day.

#include <ctime>
#include <functional>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1 … 12
  int day = 1;     // 1 … 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfWeek = 4;  // 0 = Sunday
  int dayOfYear = 1;  // 1 … 366
};

class Clock {
 public:
  using Source = std::function<std::time_t()>;

  Clock();

  // Seconds since 1970-01-01 00:00 UTC.
  std::time_t NowUnix() const { return source_(); }
  // The same instant in the local time zone (TZ as the C library sees it).
  LocalDateTime NowLocal() const { return ToLocal(NowUnix()); }

  static LocalDateTime ToLocal(std::time_t t);
  // Local calendar time back to an instant (mktime semantics: DST resolved by the library).
  static std::time_t FromLocal(const LocalDateTime& local);

  void SetSource(Source source) { source_ = std::move(source); }
  void SetFixed(std::time_t t);
  void Advance(std::time_t seconds);
  void UseSystem();

 private:
  Source source_;
  std::time_t fixed_ = 0;
};

}  // namespace engine
