/*
 * Flattens the root canvases into one list of items in draw order, each with its corners, clip and
 * colours ready in the target's pixels. Each visited graphic is filtered first, so that what
 * cannot be seen adds no item, and then filled in by kind.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

Color TintOf(const UiVisit& v) {
  // The first enabled Selectable on the node decides; with none, white leaves the colour
  // unchanged.
  for (const Selectable* s : v.node->GetComponents<Selectable>())
    if (s->Enabled()) return s->CurrentTint();
  return Colors::White;
}

bool HasArea(const std::array<glm::vec2, 4>& q) {
  const Rect b = QuadBounds(q);
  return b.width > 1e-4f && b.height > 1e-4f;
}

}  // namespace

UiDrawList BuildUiDrawList(glm::ivec2 screenSize) {
  UiDrawList list;
  list.screenSize = screenSize;
  // The canvases scale with the Runtime's screen; a renderer asking for another size gets the
  // same layout stretched to it.
  const glm::vec2 runtimeScreen = CurrentScreenSize();
  // A 1080 × 1920 runtime screen drawn at 2160 × 1920 gives a stretch of (2, 1). The floor of 1
  // avoids dividing by zero.
  const glm::vec2 stretch = glm::vec2(screenSize) / glm::max(runtimeScreen, glm::vec2(1.0f));
  for (Canvas* canvas : Canvas::RootCanvases()) {
    WalkCanvas(*canvas, [&](const UiVisit& v) {
      if (!HasArea(v.corners)) return;
      const Color tint = TintOf(v);
      const Color color = v.graphic->color * tint;
      // Holds for texts too: each run's alpha has the label's alpha as a factor, so no tag can
      // make a fully faded label visible.
      if (color.a <= 0.0f) return;
      if (v.clipped && (v.clip.width <= 0.0f || v.clip.height <= 0.0f)) return;
      UiDrawItem item;
      for (int i = 0; i < 4; ++i) item.corners[i] = v.corners[i] * stretch;
      item.rect = QuadBounds(item.corners);
      item.clipped = v.clipped;
      // Stretched like the corners, so that the overlap test compares two rects in the same
      // pixels.
      item.clip = {v.clip.x * stretch.x, v.clip.y * stretch.y, v.clip.width * stretch.x, v.clip.height * stretch.y};
      if (item.clipped && !item.rect.Overlaps(item.clip)) return;  // scrolled out of its view
      item.color = color;
      item.nodeId = v.node->InstanceId();
      item.nodeName = v.node->Name();
      if (const auto* image = dynamic_cast<const Image*>(v.graphic)) {
        // fillAmount is a public field, so a value below 0 can get here without passing
        // SetFillAmount.
        if (image->type == ImageType::Filled && image->fillAmount <= 0.0f) return;
        item.kind = UiDrawKind::Image;
        item.sprite = image->sprite;
        item.imageType = image->type;
        item.fillMethod = image->fillMethod;
        item.fillAmount = image->fillAmount;
        item.fillOrigin = image->fillOrigin;
        item.fillClockwise = image->fillClockwise;
        item.preserveAspect = image->preserveAspect;
      } else if (const auto* text = dynamic_cast<const Text*>(v.graphic)) {
        // A widget whose own graphic is a text tints its runs, like an image.
        item.runs = text->Runs();
        // Runs() has already worked in the label's own colour, so only the tint is left to apply;
        // using item.color would count the label's alpha twice.
        for (TextRun& run : item.runs) run.color *= tint;
        std::erase_if(item.runs, [](const TextRun& r) { return r.color.a <= 0.0f; });
        if (item.runs.empty()) return;
        item.kind = UiDrawKind::Text;
        // Follows the vertical stretch only: 40 units at 0.5 pixels per unit and a stretch of 2
        // make 40 pixels.
        item.fontSize = text->fontSize * v.pixelsPerUnit * stretch.y;
        item.alignment = text->alignment;
        item.fontStyle = text->fontStyle;
        item.font = text->font;
        item.wrap = text->wrap;
        item.lineSpacing = text->lineSpacing;
      } else {
        return;  // a graphic kind the list does not know
      }
      list.items.push_back(std::move(item));
    });
  }
  return list;
}

UiDrawList BuildUiDrawList() {
  const glm::vec2 s = CurrentScreenSize();
  // The casts drop any fraction of a pixel.
  return BuildUiDrawList(glm::ivec2(static_cast<int>(s.x), static_cast<int>(s.y)));
}

}  // namespace engine
