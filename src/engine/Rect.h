#pragma once
// An axis-aligned rectangle: x, y is the bottom-left corner (y grows upwards, like the screen).

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Edges included, so that a point on the border of two touching rectangles hits both.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const {
    return o.XMax() >= x && o.x <= XMax() && o.YMax() >= y && o.y <= YMax();
  }

  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  // Empty (zero size, at the nearer corner) when they do not overlap.
  static Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.Min(), b.Min());
    const glm::vec2 hi = glm::max(lo, glm::min(a.Max(), b.Max()));
    return FromMinMax(lo, hi);
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace engine
