// A label drawn in a real (offscreen) window, glyph by glyph from the atlas: every pixel is the
// one SDL_ttf's picture of the same run gives at the label's place, the missing fullwidth "？"
// drawn as "?", in the label's colour.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "unit/engine/sdl/SdlTestSupport.h"
#include "engine/Node.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

TEST(UiGlyphText, ALabelLandsOnSdlTtfsPixelsAtItsPlace) {
  const auto file = engine::sdl::TextCache::FindFont(TALLOWFEN_BINARY_DIR "/assets", "DejaVuSans-Bold.ttf");
  if (file.empty()) GTEST_SKIP() << "no DejaVu font";
  test::OffscreenWindow window(200, 100);
  REQUIRE_OFFSCREEN_WINDOW(window);
  engine::Node* canvas = engine::Node::Create("Canvas");
  canvas->AddComponent<engine::Canvas>()->referenceResolution = {200.0f, 100.0f};
  engine::Node* label = engine::Node::Create("label", canvas);
  auto* rt = label->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({180, 60});
  rt->SetAnchoredPosition({10, 10});
  auto* text = label->AddComponent<engine::Text>();
  text->text = "Wavy Tj\xEF\xBC\x9F 0/25";  // ends in a fullwidth question mark DejaVu lacks
  text->fontSize = 20.0f;
  text->fontStyle = engine::FontStyle::Bold;
  text->alignment = engine::TextAnchor::UpperLeft;
  text->color = {1.0f, 0.8f, 0.2f, 1.0f};

  const std::vector<std::uint8_t> rgb = window.FrameAndCapture();

  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFont(file.c_str(), 20);
  ASSERT_NE(font, nullptr);
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, "Wavy Tj? 0/25", SDL_Color{255, 255, 255, 255});
  SDL_Surface* want = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(drawn);
  // The label's top-left corner is 10 px from the left and 30 px from the top of the screen.
  const test::Rgb background = test::PixelAt(rgb, 200, 100, 195, 95);
  int off = 0, inked = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const int sx = x - 10, sy = y - 30;
      const bool inside = sx >= 0 && sy >= 0 && sx < want->w && sy < want->h;
      const float a = inside ? static_cast<const Uint8*>(want->pixels)[sy * want->pitch + sx * 4 + 3] / 255.0f : 0.0f;
      inked += a > 0.5f;
      const test::Rgb got = test::PixelAt(rgb, 200, 100, x, 99 - y);
      const float expect[3] = {background.r + (255.0f - background.r) * a, background.g + (204.0f - background.g) * a,
                               background.b + (51.0f - background.b) * a};
      const int seen[3] = {got.r, got.g, got.b};
      for (int c = 0; c < 3; ++c)
        if (std::abs(seen[c] - expect[c]) > 3.0f) {
          ++off;
          break;
        }
    }
  EXPECT_GT(inked, 150) << "the run has ink";
  EXPECT_EQ(off, 0) << "pixels away from SDL_ttf's picture of the run";
  SDL_FreeSurface(want);
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
