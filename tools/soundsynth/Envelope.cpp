#include "soundsynth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallowfen::soundsynth {

namespace {

double Held(const Envelope& e, double t) {
  if (t <= 0.0) return 0.0;
  if (t < e.attack) {
    const double u = t / e.attack;
    return u * u * (3.0 - 2.0 * u);  // eased so the attack has no corner
  }
  return e.sustain + (1.0 - e.sustain) * Decay(t - e.attack, e.decay);
}

}  // namespace

double Envelope::At(double t, double held) const {
  if (t < held) return Held(*this, t);
  if (release <= 0.0 || t >= held + release) return 0.0;
  // Raised cosine: leaves the held level without a corner and lands on zero flat.
  const double u = (t - held) / release;
  return Held(*this, held) * (0.5 + 0.5 * std::cos(std::numbers::pi * u));
}

double Decay(double t, double tau) { return tau <= 0.0 ? 0.0 : std::exp(-std::max(t, 0.0) / tau); }

double Glide(double fromHz, double toHz, double u) {
  return fromHz * std::pow(toHz / fromHz, std::clamp(u, 0.0, 1.0));
}

double Lerp(double a, double b, double u) { return a + (b - a) * std::clamp(u, 0.0, 1.0); }

}  // namespace tallowfen::soundsynth
