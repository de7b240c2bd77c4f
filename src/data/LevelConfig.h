#pragma once
// One single-player level as the configuration database describes it. Copied by value.

#include <optional>
#include <string>

namespace tallowfen {

struct LevelConfig {
  int id = 0;
  int Chapter = 0;
  int Level = 0;
  int MetalScore = 0;
  int TaskOneScore = 0;
  int TaskTwoType = 0;
  int TaskTwoNum = 0;
  int TaskThreeType = 0;
  int TaskThreeNum = 0;
  int JianbaMode = 0;
  int HandSpeed = 0;
  int BreathSpeed = 0;
  int MoveSpeed = 0;
  double WindMin = 0.0;
  double WindMax = 0.0;
  int ArrowNum = 0;
  int HitChance = 0;
  double JianBaX = 0.0;
  double JianBaDistance = 0.0;
  // Absent when the level has no tip (a NULL cell), which is not the same as an empty tip.
  std::optional<std::string> Tip;
  // Kept for the round state; the database has no such column.
  int ColorTime = 0;
};

}  // namespace tallowfen
