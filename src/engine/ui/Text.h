#pragma once
// A text label. Font size is in canvas units; rich-text tags apply when richText is set.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
 public:
  // Fonts are looked up by name by the renderer; this one ships with the game.
  static constexpr const char* kDefaultFont = "DejaVuSans";

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 40.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  std::string font = kDefaultFont;
  bool richText = true;
  // Wrap at the rect's width; otherwise one line per newline, overflowing sideways.
  bool wrap = true;
  float lineSpacing = 1.0f;

  // The runs to draw, colours already combined with `color`.
  std::vector<TextRun> Runs() const;
};

}  // namespace engine
