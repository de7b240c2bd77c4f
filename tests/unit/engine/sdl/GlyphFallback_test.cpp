/*
 * Runs a table of UTF-8 strings through FoldMissingFullwidth twice. With a predicate that denies
 * every glyph the folded text must come out, and with one that grants every glyph the input must
 * come back unchanged.
 */
#include <gtest/gtest.h>

#include "engine/sdl/GlyphFallback.h"

namespace {

using engine::sdl::FoldMissingFullwidth;

TEST(GlyphFallback, MissingFullwidthFormsBecomeTheirNarrowTwins) {
  // The predicate answers whether the font has a code point, so none forces every possible fold
  // and all forbids folding.
  const auto none = [](char32_t) { return false; };
  const auto all = [](char32_t) { return true; };
  struct Case {
    const char* in;
    const char* folded;
  };
  const Case cases[] = {
      {"coins for this round\xEF\xBC\x9F", "coins for this round?"},  // U+FF1F
      {"\xEF\xBC\x81\xEF\xBD\x9E", "!~"},                             // U+FF01, U+FF5E (the range ends)
      {"a\xE3\x80\x80" "b", "a b"},                                    // ideographic space
      {"caf\xC3\xA9 \xE2\x80\x94 ok", "caf\xC3\xA9 \xE2\x80\x94 ok"},  // other text stays
      {"\xEF\xBC", "\xEF\xBC"},                                        // cut-off sequence passes through
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FoldMissingFullwidth(c.in, none), c.folded) << c.in;
    EXPECT_EQ(FoldMissingFullwidth(c.in, all), c.in) << "a font that has the glyph draws it as it is";
  }
}

}  // namespace
