#pragma once
// Sums of counts that stop at the ends of int instead of overflowing: a purse or a count read
// from a file may stand anywhere in the range, and the next addition must stay defined.

#include <cstdint>
#include <limits>

namespace tallowfen {

inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace tallowfen
