/*
 * A single phase, kept within one cycle, drives whichever waveform is asked for, so each
 * simultaneous voice needs its own Oscillator and each call moves it on by one sample.
 */
#include "soundsynth/Oscillator.h"

#include <cmath>
#include <numbers>

#include "soundsynth/Clip.h"

namespace tallowfen::soundsynth {

double Oscillator::Advance(double hz, double& step) {
  const double current = phase_;
  step = hz / kSampleRate;
  phase_ += step;
  phase_ -= std::floor(phase_);
  return current;
}

double Oscillator::Sine(double hz, double modulation) {
  double step;
  const double p = Advance(hz, step);
  return std::sin(2.0 * std::numbers::pi * (p + modulation));
}

double Oscillator::Triangle(double hz) {
  double step;
  const double p = Advance(hz, step);
  return 1.0 - 4.0 * std::abs(p - 0.5);
}

double Oscillator::Saw(double hz) {
  double dt;
  const double p = Advance(hz, dt);
  double value = 2.0 * p - 1.0;
  // Smooth the jump at the wrap over one sample on each side.
  if (dt > 0.0 && p < dt) {
    // Right at the wrap t is 0, so the raw -1 is lifted to 0; the branch below pulls +1 down to 0
    // from the other side, and both corrections fade out one step away.
    const double t = p / dt;
    value -= t + t - t * t - 1.0;
  } else if (dt > 0.0 && p > 1.0 - dt) {
    const double t = (p - 1.0) / dt;
    value -= t * t + t + t + 1.0;
  }
  return value;
}

}  // namespace tallowfen::soundsynth
