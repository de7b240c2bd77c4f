#pragma once
// The rules of a shot, in one place for everyone who shows or plays one: the scene that runs the
// draw, the HUDs' draw-time rings, the tutorial's, and the built-in player that steers by them.

#include <algorithm>

#include "gameplay/GameConfig.h"

namespace tallowfen::shot_rules {

// Drawing this long (counted time, seconds) releases the shot by itself.
inline constexpr float SelfRelease = 10.75f;
// The shooting camera's field of view, and its zoom while drawing (reached over ZoomSeconds).
inline constexpr float FieldOfView = 60.0f;
inline constexpr float DrawFieldOfView = 55.0f;
inline constexpr float ZoomSeconds = 1.3f;

// How fast the aim turns, degrees per second, for a finger `pixels` from the drag's anchor: a
// joystick, faster the farther, scaled by the level's hand speed.
inline float AimRate(float pixels, int handSpeed) { return pixels * 1.5f * static_cast<float>(handSpeed) * 0.0006f; }

// The shift the wind gives this shot's aim point along x: the wind beyond what the round's arrow
// kind cancels (its Defend), towards +x when WindDir is 1.
inline float WindShift() {
  const GameConfig& round = GameConfig::GetInstance();
  const float s = std::max(round.Wind - static_cast<float>(round.DefWind.Defend), 0.0f) * 0.06f;
  return round.WindDir == 1 ? s : -s;
}

}  // namespace tallowfen::shot_rules
