#pragma once
// A timed mission: `time` seconds after it is taken it counts as complete and pays `reward`.

#include <string>

namespace tallowfen {

struct MissionConfig {
  int id = 0;
  std::string name;
  std::string desc;
  int reward = 0;
  int time = 0;
  std::string pic;
};

}  // namespace tallowfen
