#pragma once
// A bow the shop sells; Power is the farthest target distance it reaches.

#include <string>

namespace tallowfen {

struct BowConfig {
  int id = 0;
  std::string Name;
  int Power = 0;
  int Price = 0;
};

}  // namespace tallowfen
