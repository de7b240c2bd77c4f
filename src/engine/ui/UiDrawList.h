#pragma once
// The UI flattened for a renderer: every visible image and text, in draw order (back to front),
// in screen pixels with colours final, so a renderer draws them without knowing any widget.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

class Scene;

enum class UiDrawKind { Image, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  // Screen pixels, origin bottom-left: the element's corners (bottom-left, bottom-right, top-right,
  // top-left of its own rect, node rotation and scale applied) and their axis-aligned bounds.
  std::array<glm::vec2, 4> corners{};
  Rect rect;
  // Graphic colour × the tint of its widget; parents' colours do not carry over.
  Color color{1.0f};

  // Images.
  std::string sprite;  // path relative to the assets folder; "" for a plain rectangle
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Texts: the runs with their colours (rich text resolved), the font size in screen pixels.
  std::vector<TextRun> runs;
  float fontSize = 0.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  std::string font;
  bool wrap = true;
  float lineSpacing = 1.0f;

  // Draw only inside clip (screen pixels) when clipped.
  bool clipped = false;
  Rect clip;

  std::uint64_t nodeId = 0;  // the node's InstanceId, for caches keyed by element
  std::string nodeName;

  bool operator==(const UiDrawItem&) const = default;
};

struct UiDrawList {
  glm::ivec2 screenSize{0};
  std::vector<UiDrawItem> items;

  // Equal lists draw the same picture.
  bool operator==(const UiDrawList&) const = default;
};

UiDrawList BuildUiDrawList(glm::ivec2 screenSize);
// With the current Runtime's screen size.
UiDrawList BuildUiDrawList();

}  // namespace engine
