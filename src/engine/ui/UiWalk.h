#pragma once
// The one walk over a canvas that drawing and hit-testing share, so they never disagree about
// where an element is: depth first in sibling order, inactive subtrees skipped, rects settled
// top-down, masks narrowing the clip.

#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "engine/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Node;

struct UiVisit {
  Graphic* graphic = nullptr;
  Node* node = nullptr;
  std::array<glm::vec2, 4> corners{};  // screen pixels: bottom-left, bottom-right, top-right, top-left
  float pixelsPerUnit = 1.0f;           // screen pixels per canvas unit along the node's y axis
  bool clipped = false;
  Rect clip;
};

void WalkCanvas(Canvas& canvas, const std::function<void(const UiVisit&)>& visit);

// Inside the (convex) quad, edges included; a quad squashed to no area contains nothing.
bool QuadContains(const std::array<glm::vec2, 4>& quad, glm::vec2 p);
Rect QuadBounds(const std::array<glm::vec2, 4>& quad);

}  // namespace engine
