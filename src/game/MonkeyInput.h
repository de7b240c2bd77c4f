#pragma once
// What a monkey does next: random taps, presses held and dragged, releases, taps on whichever
// buttons are on screen, the back key, and the application losing focus and getting it back. It
// draws from its own generator under the run's seed, so a failing run replays frame by frame.
//
// Left to chance alone the hands never duel: the shop takes the coins long before the start
// screen's duel button and the duel menu's Play come up together with a purse that pays the fee.
// So a button on the way to a duel is picked more often than the others while it is on screen,
// and while the duel's search for an opponent runs the hands mostly wait, as a player does (every
// button there leads away from it).

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace tallowfen::app {

enum class MonkeyMove { Tap, TapButton, Draw, Back, FocusBlink, Idle };

// Where the hands are: the screens between rounds, the shooting view with no panel over it, the
// duel's search for an opponent.
enum class MonkeyPlace { Screens, Round, Search };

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
  // A button the hands favour: the start screen's duel button and the duel menu's Play (until a
  // duel is played), and the settings card's Done (the card leads nowhere further).
  bool lure = false;
};

class MonkeyInput {
 public:
  MonkeyInput(std::uint64_t seed, glm::vec2 screen);

  // The next action. In a round long presses are what moves on.
  MonkeyAction Next(const std::vector<MonkeyButton>& buttons, MonkeyPlace place);

 private:
  float Uniform(float a, float b);
  int Whole(int a, int b);  // a … b
  glm::vec2 Anywhere();

  std::mt19937_64 random_;
  glm::vec2 screen_;
};

}  // namespace tallowfen::app
