/*
 * Mixes mono notes and other loops into two equally long channels, then interleaves them into a
 * stereo clip. Notes and echoes wrap at the loop's end. Echo repeats whatever has been mixed in so
 * far, so sounds added after it stay dry.
 */
#include "soundsynth/LoopBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallowfen::soundsynth {

LoopBuffer::LoopBuffer(std::size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {}

void LoopBuffer::Add(std::size_t at, std::span<const float> mono, float gain, float pan) {
  const std::size_t n = Frames();
  if (n == 0) return;
  // Pan becomes an angle from 0 to a quarter turn, so the squared gains always sum to gain
  // squared; the centre gives each side about 0.707 of it.
  const double angle = (static_cast<double>(pan) + 1.0) * std::numbers::pi / 4.0;
  const float l = gain * static_cast<float>(std::cos(angle));
  const float r = gain * static_cast<float>(std::sin(angle));
  std::size_t i = at % n;
  for (float s : mono) {
    left_[i] += l * s;
    right_[i] += r * s;
    if (++i == n) i = 0;
  }
}

void LoopBuffer::Add(const LoopBuffer& other, float gain) {
  const std::size_t n = std::min(Frames(), other.Frames());
  for (std::size_t i = 0; i < n; ++i) {
    left_[i] += gain * other.left_[i];
    right_[i] += gain * other.right_[i];
  }
}

void LoopBuffer::Echo(std::size_t delayFrames, float feedback, int taps) {
  const std::size_t n = Frames();
  if (n == 0 || delayFrames == 0) return;
  // Every repeat reads these copies, because left_ and right_ change during the loop and would
  // otherwise feed echoes into later taps.
  const std::vector<float> dryL = left_, dryR = right_;
  float gain = 1.0f;
  for (int k = 1; k <= taps; ++k) {
    gain *= feedback;
    const bool cross = (k % 2) == 1;  // odd repeats come from the other side
    const std::vector<float>& fromL = cross ? dryR : dryL;
    const std::vector<float>& fromR = cross ? dryL : dryR;
    const std::size_t shift = (delayFrames * static_cast<std::size_t>(k)) % n;
    for (std::size_t i = 0; i < n; ++i) {
      // Adding n first keeps the unsigned subtraction from wrapping: with n = 10 and shift = 4,
      // frame 1 reads frame 7.
      const std::size_t src = (i + n - shift) % n;
      left_[i] += gain * fromL[src];
      right_[i] += gain * fromR[src];
    }
  }
}

Clip LoopBuffer::ToClip(std::string name) const {
  Clip clip;
  clip.name = std::move(name);
  clip.channels = 2;
  clip.samples.resize(Frames() * 2);
  for (std::size_t i = 0; i < Frames(); ++i) {
    clip.samples[2 * i] = left_[i];
    clip.samples[2 * i + 1] = right_[i];
  }
  return clip;
}

}  // namespace tallowfen::soundsynth
