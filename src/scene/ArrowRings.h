#pragma once
// The target face's rings: which ring a point at a given distance from the face's centre scores,
// and, for a shot planned to score a ring, a distance inside that ring. The face is drawn from the
// same radii (content/prefab/jianba, the "TargetFace" shader), so what the eye sees as a ring is
// the ring that scores.

#include <array>

#include <glm/glm.hpp>

namespace engine {
class Random;
}

namespace tallowfen::ArrowRings {

// Outer radius of each ring, from the bull's-eye (11) out to ring 1; a bound belongs to the
// inner ring.
inline constexpr std::array<float, 11> OuterRadius{0.043f, 0.07f,   0.1176f, 0.1715f, 0.235f, 0.2951f,
                                                   0.3614f, 0.4171f, 0.4797f, 0.5403f, 0.6005f};
// How far out a planned miss lands at most.
inline constexpr float MissFar = 1.0f;
// How far a planned distance keeps from its band's edges.
inline constexpr float EdgeMargin = 1e-5f;

// 11 (bull's-eye), 10 … 1, or 0 beyond the face.
int RingOfDistance(float d);
// The ring of a point, by its distance from the centre in the face's plane (x and y only).
int RingOf(const glm::vec3& point, const glm::vec3& centre);
// The band of distances that scores the ring: p ≥ 11 the bull's-eye, p ≤ 0 a miss up to MissFar.
void BandOf(int ring, float& inner, float& outer);
// A distance drawn uniformly from the ring's band.
float DistanceForRing(int ring, engine::Random& random);

}  // namespace tallowfen::ArrowRings
