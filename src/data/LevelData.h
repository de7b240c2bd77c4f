#pragma once
// The player's best result in one level.

#include <optional>
#include <string>

namespace tallowfen {

struct LevelData {
  int id = 0;
  int Level = 0;
  int Star = 0;  // 0 … 3
  int Score = 0;
  bool Metal = false;  // medal won
  bool OneComplete = false;
  bool TwoComplete = false;
  bool ThreeComplete = false;
  // Time stamp of the last result; absent only in the record returned for a level not unlocked.
  std::optional<std::string> lastTime = std::string();

  LevelData() = default;
  LevelData(int id_, int level, int star, int score, bool metal)
      : id(id_), Level(level), Star(star), Score(score), Metal(metal) {}

  bool operator==(const LevelData&) const = default;
};

}  // namespace tallowfen
