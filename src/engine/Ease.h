#pragma once
// Easing curves: pure functions of normalised time t in 0 … 1.

#include <cmath>
#include <numbers>

namespace engine {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, OutBack };

// The overshoot of OutBack, the usual 1.70158 (about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;

inline float Evaluate(Ease ease, float t) {
  constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * halfPi);
    case Ease::OutSine: return std::sin(t * halfPi);
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
  }
  return t;
}

}  // namespace engine
