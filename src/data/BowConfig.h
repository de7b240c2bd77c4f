#pragma once
// A bow the shop sells; Power is the farthest target distance it reaches.

#include <string>

namespace tallowfen {

// The weak-bow rule: a target farther than the bow's power is out of its reach, and its arrows
// fall short. Everything that asks whether a bow will do (a round's start, the campaign checks,
// the built-in player's shopping and duels) asks here.
constexpr bool BowReaches(int power, double distance) { return distance <= power; }

struct BowConfig {
  int id = 0;
  std::string Name;
  int Power = 0;
  int Price = 0;

  bool Reaches(double distance) const { return BowReaches(Power, distance); }
};

}  // namespace tallowfen
