#pragma once
// The coins paid for one day of the sign-in week. `sign` is only ever set on the player's copy.

namespace tallowfen {

struct SignConfig {
  int day = 0;
  bool sign = false;
  int coin = 0;
};

}  // namespace tallowfen
