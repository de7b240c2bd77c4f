#pragma once
// The game's one random source. Seedable so that a run can be replayed exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint64_t GetSeed() const { return seed_; }

  // Whole number from a to b - 1 (upper bound excluded); a when b <= a.
  int Range(int a, int b);
  // Float from a to b, both ends possible; a when b <= a.
  float Range(float a, float b);
  // Float in 0 … 1, both ends possible.
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::uint64_t seed_ = 1;
  std::mt19937_64 engine_;
};

}  // namespace engine
