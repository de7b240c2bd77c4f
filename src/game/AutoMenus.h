#pragma once
// The built-in player's way through the screens around the rounds, pressed the way a person
// presses them: today's sign-in when it is offered, Play on the start screen, the arrows of the
// chapter pages to the chapter of the level it means to play, that chapter's picture, the
// level's button on the board, past the gift box offered before it, and the stage card's
// button. It looks once a frame and presses at most one button, once that button has been at
// rest long enough to be seen.

#include <glm/glm.hpp>

#include "engine/Node.h"
#include "engine/Object.h"

namespace tallowfen {

class SceneGame;

class AutoMenus {
 public:
  // Seconds a button is looked at, at rest, before it is pressed; and the pause after a press
  // while the screen answers.
  static constexpr float ReadScreen = 0.6f;
  static constexpr float AfterPress = 0.3f;

  // One look at the screens; true while one of them is up (the round's player then waits).
  // `level` is the level the walk heads for (numbered through all chapters).
  bool Step(SceneGame& scene, int level, float dt);

  int Presses() const { return presses_; }

 private:
  bool Press(engine::Node* widget);
  bool OnMap(engine::Node& map, int level);

  engine::Handle<engine::Node> aim_;  // the button about to be pressed
  glm::vec2 aimAt_{0.0f};
  float steady_ = 0.0f;  // how long it has been at rest there
  float dt_ = 0.0f;
  float wait_ = 0.0f;
  int presses_ = 0;
};

}  // namespace tallowfen
