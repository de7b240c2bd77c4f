#pragma once
// An arrow kind; Defend is the share of the wind it cancels (1 is the plain arrow).

#include <string>

namespace tallowfen {

struct ArrowConfig {
  int id = 0;
  std::string Name;
  double Defend = 0.0;
  int Price = 0;
};

}  // namespace tallowfen
