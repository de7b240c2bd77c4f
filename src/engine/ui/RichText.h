#pragma once
// Rich text: <color=#RRGGBBAA>…</color> (also #RRGGBB and colour names), <b>…</b> and <i>…</i>,
// nested. A tag that is malformed or not closed shows as plain text, as it was written.
// A run's colour replaces the text colour's red, green and blue; alphas multiply, so fading a
// text fades its coloured words too.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color{1.0f};
  bool bold = false;
  bool italic = false;

  bool operator==(const TextRun&) const = default;
};

// Runs in order; neighbouring runs with the same look are merged; no empty runs.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool bold = false, bool italic = false);
// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
