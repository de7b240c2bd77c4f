#pragma once
// A hero the shop sells.

#include <string>

namespace tallowfen {

struct HeroConfig {
  int id = 0;
  std::string name;
  int price = 0;
};

}  // namespace tallowfen
