/*
 * Sizes, measures and shapes a clip's sample buffer in place, with lengths given in seconds and
 * turned into whole frames by one shared rounding rule.
 */
#include "soundsynth/Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallowfen::soundsynth {

std::size_t FramesFor(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

Clip Clip::Mono(std::string name, double seconds) {
  Clip clip;
  clip.name = std::move(name);
  clip.samples.assign(FramesFor(seconds), 0.0f);
  return clip;
}

float Clip::Peak() const {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

void Clip::Normalise(double peakDb) {
  const float peak = Peak();
  if (peak <= 0.0f) return;
  // Decibels become an amplitude ratio: -3 dB is about 0.708, so a peak of 0.5 gets a gain of
  // about 1.42.
  const float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
  for (float& s : samples) s *= gain;
}

void Clip::FadeEdges(double inSeconds, double outSeconds) {
  const std::size_t frames = Frames();
  // Each fade is capped at the clip's length, which keeps the indices in range; a zero-length fade
  // skips its loop and so never divides by zero.
  const std::size_t in = std::min(FramesFor(inSeconds), frames);
  const std::size_t out = std::min(FramesFor(outSeconds), frames);
  auto shape = [](std::size_t i, std::size_t n) {
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n));
  };
  for (std::size_t f = 0; f < in; ++f)
    for (int c = 0; c < channels; ++c) samples[f * channels + c] *= shape(f, in);
  // The last frame lands exactly on zero.
  for (std::size_t k = 0; k < out; ++k) {
    const std::size_t f = frames - 1 - k;
    for (int c = 0; c < channels; ++c) samples[f * channels + c] *= shape(k, out);
  }
}

}  // namespace tallowfen::soundsynth
