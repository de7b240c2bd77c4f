#pragma once
// How the built-in player presses a button: through the pointer, at the button's place on the
// screen, the way a person taps it, and only once the button has come to rest (panels slide in)
// and been looked at; afterwards it gives the screen a moment to answer.

#include <glm/glm.hpp>

#include "engine/Node.h"
#include "engine/Object.h"

namespace tallowfen {

class AutoPress {
 public:
  // Seconds a button is looked at, at rest, before it is pressed; and the pause after a press
  // while the screen answers.
  static constexpr float ReadScreen = 0.6f;
  static constexpr float AfterPress = 0.3f;

  // Counts down the pause after a press; true while it lasts.
  bool Pausing(float dt);
  // Looks at `widget` for another `dt` seconds; taps it (and returns true) once it has stood
  // still long enough. A missing, hidden or disabled widget is not pressed.
  bool Press(engine::Node* widget, float dt);
  // Whatever was being looked at is forgotten (the screen changed under it).
  void Forget() { aim_.Reset(); }

  int Presses() const { return presses_; }

 private:
  engine::Handle<engine::Node> aim_;  // the button about to be pressed
  glm::vec2 aimAt_{0.0f};
  float steady_ = 0.0f;  // how long it has been at rest there
  float wait_ = 0.0f;
  int presses_ = 0;
};

}  // namespace tallowfen
