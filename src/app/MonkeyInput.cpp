#include "app/MonkeyInput.h"

#include <algorithm>

namespace tallowfen::app {

MonkeyInput::MonkeyInput(std::uint64_t seed, glm::vec2 screen) : random_(seed ^ 0x6d6f6e6b6579ULL), screen_(screen) {}

float MonkeyInput::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

int MonkeyInput::Whole(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }

glm::vec2 MonkeyInput::Anywhere() { return {Uniform(0.0f, screen_.x - 1.0f), Uniform(0.0f, screen_.y - 1.0f)}; }

MonkeyAction MonkeyInput::Next(const std::vector<MonkeyButton>& buttons, bool inRound) {
  // Weights per move: Tap, TapButton, Draw, Back, FocusBlink, Idle. In a round most presses are
  // draws (a shot needs a press held past half a second); on the screens most are buttons.
  const bool anyButton = !buttons.empty();
  std::vector<int> weights = inRound ? std::vector<int>{8, anyButton ? 3 : 0, 72, 1, 2, 8}
                                     : std::vector<int>{12, anyButton ? 60 : 0, 10, 6, 3, 9};
  std::discrete_distribution<int> pick(weights.begin(), weights.end());
  MonkeyAction a;
  a.move = static_cast<MonkeyMove>(pick(random_));
  switch (a.move) {
    case MonkeyMove::Tap:
      a.from = a.to = Anywhere();
      a.frames = 2;
      break;
    case MonkeyMove::TapButton: {
      const MonkeyButton& b = buttons[static_cast<std::size_t>(Whole(0, static_cast<int>(buttons.size()) - 1))];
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
