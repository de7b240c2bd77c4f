/*
 * Turns the label into styled runs, parsed for tags when richText is set, otherwise as one run or
 * none when empty.
 */
#include "engine/ui/Text.h"

namespace engine {

std::vector<TextRun> Text::Runs() const {
  const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic;
  const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldItalic;
  if (richText) return ParseRichText(text, color, bold, italic);
  if (text.empty()) return {};
  return {TextRun{text, color, bold, italic}};
}

}  // namespace engine
