#pragma once
// A "common" shop item: 1 the quiver upgrade entry, 2 the perfect-aim charge, the rest trails.

#include <string>

namespace tallowfen {

struct ComConfig {
  int id = 0;
  std::string Name;
  int Price = 0;
};

}  // namespace tallowfen
