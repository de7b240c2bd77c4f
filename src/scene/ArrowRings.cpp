#include "scene/ArrowRings.h"

#include "engine/Random.h"

namespace tallowfen::ArrowRings {

int RingOfDistance(float d) {
  for (int i = 0; i < static_cast<int>(OuterRadius.size()); ++i)
    if (d <= OuterRadius[static_cast<std::size_t>(i)]) return 11 - i;
  return 0;
}

int RingOf(const glm::vec3& point, const glm::vec3& centre) {
  return RingOfDistance(glm::length(glm::vec2(point.x - centre.x, point.y - centre.y)));
}

void BandOf(int ring, float& inner, float& outer) {
  if (ring >= 11) {
    inner = 0.0f;
    outer = OuterRadius[0];
  } else if (ring <= 0) {
    inner = OuterRadius.back();
    outer = MissFar;
  } else {
    const auto i = static_cast<std::size_t>(11 - ring);
    inner = OuterRadius[i - 1];
    outer = OuterRadius[i];
  }
}

float DistanceForRing(int ring, engine::Random& random) {
  float inner = 0.0f, outer = 0.0f;
  BandOf(ring, inner, outer);
  // Clear of both edges, so that the rounding of the aim point's coordinates never moves it
  // into the neighbouring ring (an edge itself belongs to the inner ring).
  return random.Range(inner + EdgeMargin, outer - EdgeMargin);
}

}  // namespace tallowfen::ArrowRings
