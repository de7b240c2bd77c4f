#pragma once
// The price of upgrading the quiver to level id.

namespace tallowfen {

struct QuiverConfig {
  int id = 0;
  int Price = 0;
};

}  // namespace tallowfen
