#pragma once
// Checks a configuration database against everything the game relies on: the ten tables and
// the columns it reads, every key it looks up, the four chapters of 30 levels, value ranges and
// the bow economy (every level reachable with bows a player can have paid for by then).

#include <filesystem>
#include <vector>

#include "data/ConfigProblem.h"

namespace tallowfen {

class ConfigChecker {
 public:
  // Coins a new player starts with; the economy check counts from here.
  static constexpr int kStartCoins = 400;
  static constexpr int kChapters = 4;
  static constexpr int kLevelsPerChapter = 30;
  static constexpr double kMaxWind = 5.0;
  // Highest opponent strength whose planned totals five shots of at most 12 can still reach.
  static constexpr int kMaxPvpLevel = 11;

  // Every problem found, in table order; empty when the file is fit to ship.
  static std::vector<ConfigProblem> CheckFile(const std::filesystem::path& file);
};

}  // namespace tallowfen
