#pragma once
// A stereo buffer whose end runs into its start. Whatever is added past the end wraps around to
// the beginning, so a note still ringing at the seam is heard again at the top of the loop and
// the last sample flows into the first without a click.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "soundsynth/Clip.h"

namespace tallowfen::soundsynth {

class LoopBuffer {
 public:
  explicit LoopBuffer(std::size_t frames);

  std::size_t Frames() const { return left_.size(); }

  // Mixes a mono sound in from frame `at` (any value, taken around the loop), at `gain`,
  // placed from -1 (left) to +1 (right) with equal loudness across the field.
  void Add(std::size_t at, std::span<const float> mono, float gain, float pan = 0.0f);
  // Mixes another loop of the same length in.
  void Add(const LoopBuffer& other, float gain);
  // Delayed copies that bounce between the sides, each `feedback` times softer; they wrap too.
  void Echo(std::size_t delayFrames, float feedback, int taps);

  Clip ToClip(std::string name) const;

 private:
  std::vector<float> left_, right_;
};

}  // namespace tallowfen::soundsynth
