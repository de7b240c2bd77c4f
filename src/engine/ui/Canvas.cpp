/*
 * Works out how many screen pixels one canvas unit takes and converts points and sizes with it,
 * afresh from the current screen size. Enabled canvases register in a shared set, from which
 * RootCanvases builds the draw order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/EnabledSet.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

// On a 2160 × 1920 screen with the default reference, w is 2 and h is 1: Expand gives 1, Shrink
// gives 2, and a match of 0.5 gives 2^0.5, about 1.41. The floors of 1 keep the divisions and
// logarithms finite.
float Canvas::ScaleFactor(glm::vec2 screen) const {
  const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
  const float w = std::max(screen.x, 1.0f) / ref.x;
  const float h = std::max(screen.y, 1.0f) / ref.y;
  switch (matchMode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      return std::exp2(std::log2(w) * (1.0f - m) + std::log2(h) * m);
    }
  }
}

float Canvas::ScaleFactor() const { return ScaleFactor(ScreenSize()); }
glm::vec2 Canvas::ScreenSize() const { return CurrentScreenSize(); }
glm::vec2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

glm::vec2 Canvas::CanvasToScreen(glm::vec2 local) const {
  const glm::vec2 screen = ScreenSize();
  return screen * 0.5f + local * ScaleFactor(screen);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
  const glm::vec2 screen = ScreenSize();
  return (p - screen * 0.5f) / ScaleFactor(screen);
}

bool Canvas::IsRootCanvas() const {
  // Starts at the parent, since this node's own canvas must not count.
  for (const Node* n = GetNode()->Parent(); n; n = n->Parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  auto all = EnabledSet<Canvas>::Current().Snapshot();
  std::erase_if(all, [](const Canvas* c) { return !c->IsRootCanvas() || !c->IsActiveAndEnabled(); });
  // The sort is stable, so canvases with equal sortingOrder keep the order of the snapshot.
  std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return all;
}

void Canvas::Awake() {
  EnsureRectTransform(GetNode());
  UiEventSystem::Ensure();
}

void Canvas::OnEnable() { EnabledSet<Canvas>::Current().Add(this); }
void Canvas::OnDisable() { EnabledSet<Canvas>::Current().Remove(this); }

}  // namespace engine
