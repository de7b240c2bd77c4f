#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "data/UserData.h"
#include "data/UserDataCalendar.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace tallowfen {

engine::LocalDateTime UserData::TimeBase() { return engine::Clock::ToLocal(0); }

engine::LocalDateTime UserData::Now() { return engine::Runtime::Current().GetClock().NowLocal(); }

std::string UserData::ConvertDateTimeString(const engine::LocalDateTime& t) {
  return std::to_string(calendar::WallSeconds(t) - calendar::WallSeconds(TimeBase()));
}

engine::LocalDateTime UserData::GetTime(const std::string& stamp) {
  // A stamp is read as stamp + "0000000" hundred-nanosecond ticks past the base: whole seconds.
  std::int64_t seconds = 0;
  if (!stamp.empty()) {
    const char* end = stamp.data() + stamp.size();
    auto [ptr, ec] = std::from_chars(stamp.data(), end, seconds);
    // Far beyond any date a calendar shows; such a stamp was not written by the game.
    constexpr std::int64_t kYears10000 = std::int64_t{10000} * 366 * 86400;
    if (ec != std::errc() || ptr != end || seconds > kYears10000 || seconds < -kYears10000) {
      engine::Log::Warn("unreadable time stamp \"{}\", read as 1970-01-01", stamp);
      seconds = 0;
    }
  }
  return calendar::FromWallSeconds(calendar::WallSeconds(TimeBase()) + seconds);
}

int UserData::GetTimeOffset(const engine::LocalDateTime& now, const engine::LocalDateTime& pre) {
  const std::int64_t d = calendar::WallSeconds(now) - calendar::WallSeconds(pre);
  if (d > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (d < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

}  // namespace tallowfen
