#pragma once
// What a monkey does next: random taps, presses held and dragged, releases, taps on whichever
// buttons are on screen, the back key, and the application losing focus and getting it back. It
// draws from its own generator under the run's seed, so a failing run replays frame by frame.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace tallowfen::app {

enum class MonkeyMove { Tap, TapButton, Draw, Back, FocusBlink, Idle };

struct MonkeyAction {
  MonkeyMove move = MonkeyMove::Idle;
  int frames = 1;          // how long the action lasts (a draw: press to release)
  glm::vec2 from{0.0f};    // the press (screen pixels)
  glm::vec2 to{0.0f};      // where a draw is released
};

// A button a tap at its centre reaches (screen pixels), and its size.
struct MonkeyButton {
  glm::vec2 centre{0.0f};
  glm::vec2 size{0.0f};
};

class MonkeyInput {
 public:
  MonkeyInput(std::uint64_t seed, glm::vec2 screen);

  // The next action. `inRound`: the shooting view is up, where long presses are what moves on.
  MonkeyAction Next(const std::vector<MonkeyButton>& buttons, bool inRound);

 private:
  float Uniform(float a, float b);
  int Whole(int a, int b);  // a … b
  glm::vec2 Anywhere();

  std::mt19937_64 random_;
  glm::vec2 screen_;
};

}  // namespace tallowfen::app
