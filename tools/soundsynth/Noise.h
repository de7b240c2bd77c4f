#pragma once
// White noise from the engine's seedable random source: the same seed gives the same hiss on
// every machine, so the clips are reproducible byte for byte.

#include <cstdint>

#include "engine/Random.h"

namespace tallowfen::soundsynth {

class Noise {
 public:
  explicit Noise(std::uint64_t seed) : random_(seed) {}

  // One sample in -1 … 1.
  double White() { return random_.Range(-1.0f, 1.0f); }
  // A float in lo … hi, for the small irregularities that keep repeated hits alive.
  double Between(double lo, double hi) {
    return random_.Range(static_cast<float>(lo), static_cast<float>(hi));
  }

 private:
  engine::Random random_;
};

}  // namespace tallowfen::soundsynth
