#pragma once
// The built-in player's way through the screens around the rounds, pressed the way a person
// presses them: today's sign-in when it is offered, Play on the start screen, the arrows of the
// chapter pages to the chapter of the level it means to play, that chapter's picture, the
// level's button on the board, past the gift box offered before it, and the stage card's
// button. It looks once a frame and presses at most one button, once that button has been at
// rest long enough to be seen.

#include "engine/Node.h"
#include "game/AutoPress.h"

namespace tallowfen {

class RoundWatch;

class AutoMenus {
 public:
  // One look at the screens; true while one of them is up (the round's player then waits).
  // `level` is the level the walk heads for (numbered through all chapters).
  bool Step(const RoundWatch& watch, int level, float dt);

  int Presses() const { return press_.Presses(); }

 private:
  bool Press(engine::Node* widget) { return press_.Press(widget, dt_); }
  bool OnMap(engine::Node& map, int level);

  AutoPress press_;
  float dt_ = 0.0f;
};

}  // namespace tallowfen
