// Text put together glyph by glyph (the glyph atlas's way) against SDL_ttf's own picture of the
// same run: the same box, every glyph on the same pixels, kerning and all.

#include "engine/sdl/GlyphShaper.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/sdl/TextCache.h"

namespace {

using engine::sdl::GlyphBitmap;
using engine::sdl::GlyphShaper;
using engine::sdl::PlacedGlyph;
using engine::sdl::ShapedGlyph;
using engine::sdl::TextCache;

const char* kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

std::array<std::filesystem::path, 4> Faces() {
  std::array<std::filesystem::path, 4> faces;
  for (int i = 0; i < 4; ++i) faces[i] = TextCache::FindFont(TALLOWFEN_BINARY_DIR "/assets", kFiles[i]);
  return faces;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<int> alpha;
  int At(int x, int y) const { return alpha[static_cast<std::size_t>(y * width + x)]; }
};

// SDL_ttf's run, its alpha only (it is drawn white).
Picture SdlTtfRun(TTF_Font* font, const std::string& text) {
  Picture p;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return p;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  p.width = rgba->w;
  p.height = rgba->h;
  p.alpha.resize(static_cast<std::size_t>(p.width * p.height));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.alpha[static_cast<std::size_t>(y * p.width + x)] = static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  SDL_FreeSurface(rgba);
  return p;
}

// The same run from shaped glyphs, each laid over the others as the UI's blending does; covers
// counts the glyphs over each pixel.
Picture FromGlyphs(GlyphShaper& shaper, const std::string& text, int px, int style, int width, int height,
                   std::vector<int>& covers) {
  Picture p;
  p.width = width;
  p.height = height;
  p.alpha.assign(static_cast<std::size_t>(width * height), 0);
  covers.assign(p.alpha.size(), 0);
  std::vector<ShapedGlyph> shaped;
  EXPECT_TRUE(shaper.Shape(text, px, style, shaped));
  std::vector<GlyphBitmap> bitmaps(shaped.size());
  std::vector<PlacedGlyph> placed;
  for (std::size_t i = 0; i < shaped.size(); ++i) {
    EXPECT_TRUE(shaper.Rasterise(px, style, shaped[i].index, bitmaps[i]));
    const GlyphBitmap& b = bitmaps[i];
    placed.push_back({shaped[i].index, shaped[i].penX, shaped[i].penY, b.left, b.top, b.width, b.height, 0, 0});
  }
  PlaceGlyphs(placed, shaper.Ascent(px, style));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const GlyphBitmap& b = bitmaps[i];
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        const int tx = placed[i].x + x, ty = placed[i].y + y;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
          ADD_FAILURE() << "glyph " << i << " of \"" << text << "\" outside the run's box";
          return p;
        }
        const int a = b.coverage[static_cast<std::size_t>(y * b.width + x)];
        const std::size_t at = static_cast<std::size_t>(ty * width + tx);
        if (a > 0) ++covers[at];
        p.alpha[at] = a + p.alpha[at] * (255 - a) / 255;
      }
  }
  return p;
}

TEST(GlyphShaper, RunsBuiltFromGlyphsLandOnSdlTtfsOwnPixels) {
  const auto faces = Faces();
  if (faces[0].empty()) GTEST_SKIP() << "no DejaVu font";
  ASSERT_EQ(TTF_Init(), 0);
  GlyphShaper shaper(faces);
  const char* texts[] = {"TALLOWFEN",     "Archery Range", "AVAWAY To Wa LT Yo", "STAGE CLEAR!", "Missing Arrows less than",
                         "0/25  1/30 :", "jiffy fifty ffi", "Score:38 Bonus:+50", "Équipé ñ ü €",   "Touch and hold to draw the"};
  const int sizes[] = {9, 14, 21, 27, 40, 77};
  for (int style = 0; style < 4; ++style) {
    for (int px : sizes) {
      TTF_Font* font = TTF_OpenFont(faces[style].c_str(), px);
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(shaper.Ascent(px, style), TTF_FontAscent(font));
      for (const char* text : texts) {
        const Picture want = SdlTtfRun(font, text);
        std::vector<int> covers;
        const Picture got = FromGlyphs(shaper, text, px, style, want.width, want.height, covers);
        int worstAlone = 0, worstShared = 0;
        for (std::size_t i = 0; i < want.alpha.size(); ++i) {
          const int d = std::abs(want.alpha[i] - got.alpha[i]);
          int& worst = covers[i] > 1 ? worstShared : worstAlone;
          worst = std::max(worst, d);
        }
        // A pixel of one glyph is SDL_ttf's exactly; where two glyphs' edges overlap (italics,
        // "ry", "ff") it combines them its own way and the blended sum differs a little.
        EXPECT_LE(worstAlone, 1) << "\"" << text << "\" at " << px << " px, style " << style;
        EXPECT_LE(worstShared, 64) << "\"" << text << "\" at " << px << " px, style " << style;
      }
      TTF_CloseFont(font);
    }
  }
  TTF_Quit();
}

}  // namespace
