#pragma once
// The built-in player's way through the screens around the rounds, pressed the way a person
// presses them: Play on the start screen, the arrows of the chapter pages to the chapter of the
// level it means to play, that chapter's picture, the level's button on the board, and the stage
// card's button. It looks once a frame and presses at most one thing, after a pause that lets
// each screen settle and be seen.

#include "engine/Node.h"

namespace tallowfen {

class SceneGame;

class AutoMenus {
 public:
  // Seconds a screen is looked at before its button is pressed.
  static constexpr float ReadScreen = 0.6f;

  // One look at the screens; true while one of them is up (the round's player then waits).
  // `level` is the level the walk heads for (numbered through all chapters).
  bool Step(SceneGame& scene, int level, float dt);

  int Presses() const { return presses_; }

 private:
  bool Press(engine::Node* widget);
  bool OnMap(engine::Node& map, int level);

  float wait_ = ReadScreen;
  int presses_ = 0;
};

}  // namespace tallowfen
