/*
 * Walks a canvas's node tree, handing each enabled graphic to a callback with its screen corners,
 * scale and clip, and offers the quad tests that go with those corners. The matrix starts as
 * identity at the canvas node and gathers each child's local matrix on the way down;
 * CanvasToScreen makes the last step to pixels.
 */
#include "engine/ui/UiWalk.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Walker {
  Canvas& canvas;
  const std::function<void(const UiVisit&)>& visit;

  std::array<glm::vec2, 4> Corners(const glm::mat4& m, const Rect& r) const {
    const glm::vec2 local[4] = {{r.XMin(), r.YMin()}, {r.XMax(), r.YMin()}, {r.XMax(), r.YMax()}, {r.XMin(), r.YMax()}};
    std::array<glm::vec2, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = canvas.CanvasToScreen(glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f)));
    return out;
  }

  // The clip is passed by value, so a mask narrows it for its own graphics and its descendants but
  // not for its siblings.
  void Walk(Node* node, const glm::mat4& m, bool clipped, Rect clip) const {
    const RectTransform* rt = node->GetComponent<RectTransform>();
    const Rect local = rt ? rt->LocalRect() : Rect{};
    const auto corners = Corners(m, local);
    if (node->GetComponent<RectMask>() && rt) {
      const Rect bounds = QuadBounds(corners);
      // Nested masks intersect: x from 0 to 100 inside 50 to 150 leaves 50 to 100. A rotated mask
      // clips to its axis-aligned bounds.
      clip = clipped ? Rect::Intersect(clip, bounds) : bounds;
      clipped = true;
    }
    if (rt) {
      // The zero w drops translation and leaves the y axis's scale: a node scale of 2 with a
      // canvas factor of 1.5 gives 3.
      const float ppu = glm::length(glm::vec2(m * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f))) * canvas.ScaleFactor();
      for (Graphic* g : node->GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        visit(UiVisit{g, node, corners, ppu, clipped, clip});
      }
    }
    for (Node* child : node->Children()) {
      if (child->IsDestroyed() || !child->ActiveSelf()) continue;
      // Must come before LocalMatrix is read below, so that the matrix reflects the settled rect.
      if (const auto* crt = child->GetComponent<RectTransform>()) crt->Sync();
      Walk(child, m * child->LocalMatrix(), clipped, clip);
    }
  }
};

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<void(const UiVisit&)>& visit) {
  Walker walker{canvas, visit};
  walker.Walk(canvas.GetNode(), glm::mat4(1.0f), false, Rect{});
}

bool QuadContains(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  // Twice the signed area, from the quad's two triangles.
  const float area = Cross(q[1] - q[0], q[2] - q[0]) + Cross(q[2] - q[0], q[3] - q[0]);
  if (std::fabs(area) < 1e-6f) return false;
  const float sign = area > 0.0f ? 1.0f : -1.0f;  // a mirrored element winds the other way
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = q[i];
    const glm::vec2 b = q[(i + 1) % 4];
    // The point must lie on the inner side of every edge, with a little slack for rounding. For a
    // square from (0,0) to (10,10), the point (12,5) gives -20 at the right edge and is outside.
    if (Cross(b - a, p - a) * sign < -1e-4f) return false;
  }
  return true;
}

Rect QuadBounds(const std::array<glm::vec2, 4>& q) {
  glm::vec2 lo = q[0], hi = q[0];
  for (const auto& p : q) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace engine
