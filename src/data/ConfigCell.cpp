/*
 * Turns a SQLite cell into an int, a double or an optional text, or says why it cannot. The
 * readers try the storage classes they accept one by one and end in Expected for the rest. The
 * output is written only on success, so whatever the caller had there survives a bad cell.
 */
#include "data/ConfigCell.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tallowfen {

namespace {

// Integers of at most this magnitude survive the trip through a double unchanged.
constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;

std::string Expected(const char* type, const engine::SqliteValue& cell) {
  return std::string("expected ") + type + ", found " + engine::DescribeValue(cell);
}

}  // namespace

std::string ReadIntCell(const engine::SqliteValue& cell, int& out) {
  if (const auto* i = std::get_if<std::int64_t>(&cell)) {
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
      return "INTEGER " + std::to_string(*i) + " does not fit a 32-bit int";
    out = static_cast<int>(*i);
    return {};
  }
  if (const auto* d = std::get_if<double>(&cell)) {
    // Infinity equals its own trunc and would pass as whole, hence the separate finiteness test.
    // 3.0 is taken as 3, 3.5 is refused.
    if (!std::isfinite(*d) || std::trunc(*d) != *d)
      return engine::DescribeValue(cell) + " is not a whole number";
    // Tested before the cast, because converting a double outside int's range is undefined
    // behaviour.
    if (*d < std::numeric_limits<int>::min() || *d > std::numeric_limits<int>::max())
      return engine::DescribeValue(cell) + " does not fit a 32-bit int";
    out = static_cast<int>(*d);
    return {};
  }
  return Expected("INTEGER", cell);
}

std::string ReadRealCell(const engine::SqliteValue& cell, double& out) {
  if (const auto* d = std::get_if<double>(&cell)) {
    // SQLite stores infinities as REAL; no distance, wind or defence is infinite, and one would
    // poison every sum and every save it reaches.
    if (!std::isfinite(*d)) return engine::DescribeValue(cell) + " is not a finite number";
    out = *d;
    return {};
  }
  if (const auto* i = std::get_if<std::int64_t>(&cell)) {
    // Just past the limit, 9007199254740993 would silently become 9007199254740992.
    if (*i > kExactInDouble || *i < -kExactInDouble)
      return Expected("REAL", cell) + " (too large to convert exactly)";
    out = static_cast<double>(*i);
    return {};
  }
  return Expected("REAL", cell);
}

std::string ReadTextCell(const engine::SqliteValue& cell, std::optional<std::string>& out) {
  if (std::holds_alternative<std::monostate>(cell)) {
    out.reset();
    return {};
  }
  if (const auto* s = std::get_if<std::string>(&cell)) {
    out = *s;
    return {};
  }
  if (const auto* i = std::get_if<std::int64_t>(&cell)) {
    out = std::to_string(*i);
    return {};
  }
  return Expected("TEXT", cell);
}

}  // namespace tallowfen
