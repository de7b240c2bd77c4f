// The glyph atlas on a real (offscreen) GL context: glyphs that overflow a page go on the next
// one with their pixels where the atlas says, and once it has the pages it wants it empties the
// page used longest ago, never one whose glyphs this frame already drew.

#include "engine/sdl/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "unit/engine/sdl/SdlTestSupport.h"

namespace {

using engine::sdl::AtlasGlyph;
using engine::sdl::GlyphAtlas;
using engine::sdl::GlyphBitmap;
using engine::sdl::GlyphKey;

// A 20 x 20 glyph filled with one value (its number), so its pixels can be told apart.
GlyphBitmap Square(int value) {
  GlyphBitmap b;
  b.width = b.height = 20;
  b.left = 1;
  b.top = 15;
  b.coverage.assign(400, static_cast<std::uint8_t>(value));
  return b;
}

std::vector<std::uint8_t> PagePixels(const GlyphAtlas& atlas, int page) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(atlas.PageSize() * atlas.PageSize()));
  glBindTexture(GL_TEXTURE_2D, atlas.Texture(page));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// Every pixel of the glyph's rect on its page holds its value.
bool HoldsValue(const GlyphAtlas& atlas, const AtlasGlyph& g, int value) {
  const auto px = PagePixels(atlas, g.page);
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x)
      if (px[static_cast<std::size_t>(y * atlas.PageSize() + x)] != value) return false;
  return true;
}

TEST(GlyphAtlas, FillsPagesInTurnAndEmptiesOnlyThePageUsedLongestAgo) {
  test::OffscreenWindow window(64, 64);
  REQUIRE_OFFSCREEN_WINDOW(window);
  // A 64 px page holds nine 20 px glyphs (three shelves of three, a pixel apart).
  GlyphAtlas atlas(64, 2);
  auto key = [](int i) { return GlyphKey{20, 0, static_cast<std::uint32_t>(i)}; };
  for (int i = 1; i <= 10; ++i) ASSERT_NE(atlas.Add(key(i), Square(i)), nullptr);
  ASSERT_EQ(atlas.Pages(), 2u);
  const AtlasGlyph first = *atlas.Find(key(1));
  const AtlasGlyph tenth = *atlas.Find(key(10));
  EXPECT_EQ(first.page, 0);
  EXPECT_EQ(tenth.page, 1);
  EXPECT_EQ(first.left, 1);
  EXPECT_EQ(first.top, 15);
  for (int i : {1, 5, 9, 10}) EXPECT_TRUE(HoldsValue(atlas, *atlas.Find(key(i)), i)) << "glyph " << i;
  // No two glyphs of a page share a pixel.
  for (int i = 1; i <= 9; ++i)
    for (int j = i + 1; j <= 9; ++j) {
      const AtlasGlyph a = *atlas.Find(key(i)), b = *atlas.Find(key(j));
      EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height) << i << " " << j;
    }

  // Next frame only the second page is drawn from; when it is full, the first is emptied.
  atlas.EndFrame();
  ASSERT_NE(atlas.Find(key(10)), nullptr);
  for (int i = 11; i <= 19; ++i) ASSERT_NE(atlas.Add(key(i), Square(i)), nullptr);
  EXPECT_EQ(atlas.Pages(), 2u);
  EXPECT_EQ(atlas.Find(key(1)), nullptr);
  EXPECT_EQ(atlas.Find(key(19))->page, 0);
  EXPECT_TRUE(HoldsValue(atlas, *atlas.Find(key(19)), 19));
  EXPECT_TRUE(HoldsValue(atlas, *atlas.Find(key(10)), 10));

  // A frame that draws from both full pages gets a third page rather than lose glyphs it drew.
  atlas.EndFrame();
  ASSERT_NE(atlas.Find(key(10)), nullptr);
  ASSERT_NE(atlas.Find(key(19)), nullptr);
  for (int i = 20; i <= 28; ++i) ASSERT_NE(atlas.Add(key(i), Square(i)), nullptr);
  EXPECT_EQ(atlas.Pages(), 3u);
  EXPECT_TRUE(HoldsValue(atlas, *atlas.Find(key(10)), 10));
  EXPECT_TRUE(HoldsValue(atlas, *atlas.Find(key(19)), 19));
  EXPECT_TRUE(HoldsValue(atlas, *atlas.Find(key(28)), 28));

  // A space has bearings but no pixels; a glyph larger than a page is refused.
  GlyphBitmap space;
  space.left = 0;
  const AtlasGlyph* blank = atlas.Add(key(100), space);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->page, -1);
  GlyphBitmap huge = Square(1);
  huge.width = huge.height = 65;
  huge.coverage.assign(65 * 65, 1);
  EXPECT_EQ(atlas.Add(key(101), huge), nullptr);
}

}  // namespace
