#pragma once
// The built-in player's answers to the panels of a round, pressed through the pointer like the
// screens before it (AutoPress): the bow-range notice and the rating prompt are closed, the
// revive offer is declined, a reward is taken, a pause is resumed, a won level goes on to the
// next one (or to the map after a chapter's last level), a lost one is tried again, a duel is
// asked for again, the first-play tutorial's last card starts the game, and an item tutorial's
// item is tapped as the tutorial asks.

#include "game/AutoPress.h"

namespace tallowfen {

class RoundWatch;

class AutoPanels {
 public:
  // One look at the round's panels; true while one of them is up (the player then waits).
  bool Step(const RoundWatch& watch, float dt);

  int Presses() const { return press_.Presses(); }

 private:
  AutoPress press_;
};

}  // namespace tallowfen
