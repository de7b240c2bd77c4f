#include "game/MonkeyInput.h"

#include <algorithm>

namespace tallowfen::app {

MonkeyInput::MonkeyInput(std::uint64_t seed, glm::vec2 screen) : random_(seed ^ 0x6d6f6e6b6579ULL), screen_(screen) {}

float MonkeyInput::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

int MonkeyInput::Whole(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }

glm::vec2 MonkeyInput::Anywhere() { return {Uniform(0.0f, screen_.x - 1.0f), Uniform(0.0f, screen_.y - 1.0f)}; }

MonkeyAction MonkeyInput::Next(const std::vector<MonkeyButton>& buttons, MonkeyPlace place) {
  // Weights per move: Tap, TapButton, Draw, Back, FocusBlink, Idle. In a round most presses are
  // draws (a shot needs a press held past half a second); on the screens most are buttons; in the
  // search, a wait (it lasts up to 22 seconds) now and then broken by a touch or a button.
  const int button = buttons.empty() ? 0 : 1;
  std::vector<int> weights;
  switch (place) {
    case MonkeyPlace::Round: weights = {8, 3 * button, 72, 1, 2, 8}; break;
    case MonkeyPlace::Screens: weights = {12, 60 * button, 10, 6, 3, 9}; break;
    case MonkeyPlace::Search: weights = {2, 1 * button, 0, 1, 2, 94}; break;
  }
  std::discrete_distribution<int> pick(weights.begin(), weights.end());
  MonkeyAction a;
  a.move = static_cast<MonkeyMove>(pick(random_));
  switch (a.move) {
    case MonkeyMove::Tap:
      a.from = a.to = Anywhere();
      a.frames = 2;
      break;
    case MonkeyMove::TapButton: {
      // Half the presses go to a favoured button while one is up.
      std::vector<std::size_t> lures;
      for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].lure) lures.push_back(i);
      const bool lured = !lures.empty() && Whole(0, 1) == 0;
      const std::size_t pick = lured ? lures[static_cast<std::size_t>(Whole(0, static_cast<int>(lures.size()) - 1))]
                                     : static_cast<std::size_t>(Whole(0, static_cast<int>(buttons.size()) - 1));
      const MonkeyButton& b = buttons[pick];
      // Mostly the centre, as a player aims; now and then off it, towards the edge.
      a.from = a.to = b.centre;
      if (Whole(0, 3) == 0) a.from = a.to = b.centre + glm::vec2(Uniform(-0.4f, 0.4f) * b.size.x, Uniform(-0.4f, 0.4f) * b.size.y);
      a.frames = 2;
      break;
    }
    case MonkeyMove::Draw:
      a.from = Anywhere();
      a.to = glm::clamp(a.from + glm::vec2(Uniform(-0.3f, 0.3f) * screen_.x, Uniform(-0.2f, 0.2f) * screen_.y),
                        glm::vec2(0.0f), screen_ - glm::vec2(1.0f));
      // Mostly a shot's length (0.5 s to 3 s), now and then a flick or a hold past the self-release.
      a.frames = Whole(0, 9) == 0 ? Whole(2, 20) : (Whole(0, 19) == 0 ? Whole(600, 720) : Whole(35, 180));
      break;
    case MonkeyMove::Back:
      a.frames = 1;
      break;
    case MonkeyMove::FocusBlink:
      a.frames = Whole(1, 90);
      break;
    case MonkeyMove::Idle:
      a.frames = Whole(1, 60);
      break;
  }
  return a;
}

}  // namespace tallowfen::app
