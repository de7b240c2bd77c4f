/*
 * Collects the graphics under a screen point from the same WalkCanvas that drawing uses, filtering
 * by raycastTarget, clip and quad.
 */
#include "engine/ui/UiRaycast.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalk.h"

namespace engine {

std::vector<Graphic*> UiRaycastAll(glm::vec2 p) {
  std::vector<Graphic*> hits;
  auto canvases = Canvas::RootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<Graphic*> inCanvas;
    WalkCanvas(**it, [&](const UiVisit& v) {
      if (!v.graphic->raycastTarget) return;
      if (v.clipped && !v.clip.Contains(p)) return;
      if (QuadContains(v.corners, p)) inCanvas.push_back(v.graphic);
    });
    // The walk goes back to front, so each canvas's hits are appended reversed, just as the
    // canvases are taken last to first; front() is therefore the topmost.
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}

Graphic* UiRaycast(glm::vec2 p) {
  const auto hits = UiRaycastAll(p);
  return hits.empty() ? nullptr : hits.front();
}

bool IsScreenPointOverUi(glm::vec2 p) { return UiRaycast(p) != nullptr; }

}  // namespace engine
