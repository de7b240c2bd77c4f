/*
 * Converts positions between the window and the drawable by scaling each axis and flipping y.
 */
#include "engine/sdl/ScreenMapping.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// Counts at least one point, so a window of size 0 causes no division by zero.
float Scale(int pixels, int points) { return static_cast<float>(pixels) / static_cast<float>(std::max(points, 1)); }

}  // namespace

glm::vec2 ScreenMapping::FromWindow(float x, float y) const {
  const float sx = Scale(pixelWidth, windowWidth);
  const float sy = Scale(pixelHeight, windowHeight);
  // With 800 × 600 points and 1600 × 1200 pixels, (100, 50) becomes (200, 1100).
  return {x * sx, static_cast<float>(pixelHeight) - y * sy};
}

glm::vec2 ScreenMapping::FromNormalized(float nx, float ny) const {
  nx = std::clamp(nx, 0.0f, 1.0f);
  ny = std::clamp(ny, 0.0f, 1.0f);
  return {nx * static_cast<float>(pixelWidth), (1.0f - ny) * static_cast<float>(pixelHeight)};
}

glm::vec2 ScreenMapping::ToWindow(glm::vec2 screen) const {
  const float sx = Scale(pixelWidth, windowWidth);
  const float sy = Scale(pixelHeight, windowHeight);
  return {screen.x / sx, (static_cast<float>(pixelHeight) - screen.y) / sy};
}

}  // namespace engine::sdl
