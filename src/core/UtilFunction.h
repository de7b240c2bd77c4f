#pragma once
// Small text helpers shared by the menus.

#include <cstdint>
#include <string>

namespace tallowfen {

class UtilFunction {
 public:
  // "HH:MM:SS" for a number of seconds; hours are not wrapped at 24, so 100 hours read
  // "100:00:00". Each field has at least two digits, a negative one keeps its sign in front
  // ("-05"), as the mission countdown has always printed it.
  static std::string ConvertToTimeStr(std::int64_t s);
};

}  // namespace tallowfen
