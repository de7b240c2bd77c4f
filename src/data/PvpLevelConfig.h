#pragma once
// One PVP stage: the target, the opponent's strength and the entry fee. Copied by value.

#include <string>

namespace tallowfen {

struct PvpLevelConfig {
  int id = 0;
  std::string name;
  int JianbaMode = 0;
  int HandSpeed = 0;
  int BreathSpeed = 0;
  int MoveSpeed = 0;
  int Level = 0;
  int Fee = 0;
  double WindMin = 0.0;
  double WindMax = 0.0;
  double JianBaDistance = 0.0;
};

}  // namespace tallowfen
