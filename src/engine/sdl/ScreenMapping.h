#pragma once
// From SDL's window coordinates (points, origin top-left, y down) to the engine's screen pixels
// (drawable pixels, origin bottom-left, y up). On a high-density display the drawable has more
// pixels than the window has points.

#include <glm/glm.hpp>

namespace engine::sdl {

struct ScreenMapping {
  int windowWidth = 1;   // points
  int windowHeight = 1;
  int pixelWidth = 1;    // drawable pixels
  int pixelHeight = 1;

  // A point in window coordinates (mouse events).
  glm::vec2 FromWindow(float x, float y) const;
  // A position normalised to 0 … 1 across the window, top-left origin (touch events).
  glm::vec2 FromNormalized(float nx, float ny) const;
  // The other way, for tools that drive the window from outside (tests): screen pixel → point.
  glm::vec2 ToWindow(glm::vec2 screen) const;
};

}  // namespace engine::sdl
