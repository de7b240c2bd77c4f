#include "engine/Random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Drawn by hand rather than with std::uniform_int_distribution so the sequence is the
  // same with every standard library.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t x;
  do {
    x = engine_();
  } while (x >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(x % span));
}

float Random::Range(float a, float b) {
  if (!(b > a)) return a;
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable.
  const std::uint64_t bits = engine_() >> 40;
  const double t = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1);
  const float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
  return v > b ? b : v;
}

}  // namespace engine
