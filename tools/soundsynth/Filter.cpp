/*
 * Each sample passes through two coupled integrators whose states carry over between calls, so one
 * Filter must follow one continuous signal, with the coefficients refreshed before the sample is
 * solved.
 */
#include "soundsynth/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundsynth/Clip.h"

namespace tallowfen::soundsynth {

void Filter::Tune(double cutoffHz) {
  if (cutoffHz == tunedHz_) return;  // fixed cutoffs pay for tan() once
  tunedHz_ = cutoffHz;
  // The tangent below runs off to infinity at half the sample rate, so the cutoff stops just short
  // of it; the floor keeps g above zero.
  const double hz = std::clamp(cutoffHz, 10.0, 0.49 * kSampleRate);
  const double g = std::tan(std::numbers::pi * hz / kSampleRate);
  k_ = 1.0 / q_;
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

double Filter::Process(double input, double cutoffHz) {
  Tune(cutoffHz);
  const double v3 = input - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (mode_) {
    case Mode::LowPass: return v2;
    case Mode::BandPass: return k_ * v1;  // unity gain at the centre
    case Mode::HighPass: return input - k_ * v1 - v2;
  }
  return v2;
}

}  // namespace tallowfen::soundsynth
