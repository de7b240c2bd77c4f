#include "core/UtilFunction.h"

#include <fmt/format.h>

namespace tallowfen {
namespace {

// At least two digits of the magnitude, the sign (if any) in front of them.
std::string TwoDigits(std::int64_t v) {
  if (v < 0) return fmt::format("-{:02d}", -v);
  return fmt::format("{:02d}", v);
}

}  // namespace

std::string UtilFunction::ConvertToTimeStr(std::int64_t s) {
  // Truncating division and remainder, so each field carries the sign of s.
  return TwoDigits(s / 3600) + ":" + TwoDigits((s % 3600) / 60) + ":" + TwoDigits(s % 60);
}

}  // namespace tallowfen
