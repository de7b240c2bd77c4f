// The showcase drawn for real, offscreen: the colours a player would see where the target, the
// panel and the sky are, a click on the button changing the counter, and a resize keeping the
// canvas fitted.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "unit/engine/sdl/SdlTestSupport.h"
#include "app/ShowcasePanel.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/sdl/PngWriter.h"
#include "engine/ui/RectTransform.h"

namespace {

using test::PixelAt;
using test::Rgb;

class ShowcaseRender : public testing::Test {
 protected:
  void SetUp() override {
    if (!window.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context offscreen: " << window.WhyNot();
    root = tallowfen::app::InstallShowcase();
    ASSERT_NE(root, nullptr);
    panel = tallowfen::app::ShowcasePanel::Find();
    ASSERT_NE(panel, nullptr);
    Frame();
  }

  void Frame() {
    rgb = window.FrameAndCapture();
    size = window.Backend().PixelSize();
  }
  Rgb At(glm::vec2 p) const { return PixelAt(rgb, size.x, size.y, static_cast<int>(p.x), static_cast<int>(p.y)); }
  glm::vec2 OnScreen(const char* node, glm::vec3 offset = glm::vec3(0.0f)) const {
    engine::Node* n = root->FindDeep(node);
    EXPECT_NE(n, nullptr) << node;
    const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(n->Position() + offset, glm::vec2(size));
    return {s.x, s.y};
  }
  engine::RectTransform* UiRect(const char* node) const { return root->FindDeep(node)->GetComponent<engine::RectTransform>(); }
  // How many pixels differ between two captures inside a screen rectangle.
  static int Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, glm::ivec2 size,
                     const engine::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x) {
        const Rgb p = PixelAt(a, size.x, size.y, x, y), q = PixelAt(b, size.x, size.y, x, y);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
      }
    return n;
  }

  test::OffscreenWindow window;
  engine::Node* root = nullptr;
  tallowfen::app::ShowcasePanel* panel = nullptr;
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgb;
};

TEST_F(ShowcaseRender, TargetPanelAndSkyShowTheirColours) {
  ASSERT_EQ(size, glm::ivec2(540, 960));
  // Kept beside the build for a look at what the test saw.
  window.Runtime().GetFiles().WriteAtomic(TALLOWFEN_BINARY_DIR "/showcase_render.png",
                                          engine::sdl::EncodePng(size.x, size.y, rgb));
  // The gold centre of the target, in the upper half above the panel.
  const glm::vec2 centre = OnScreen("Ring_X");
  EXPECT_GT(centre.y, size.y * 0.5f);
  const Rgb gold = At(centre);
  EXPECT_GT(gold.r, 200);
  EXPECT_GT(gold.g, 150);
  EXPECT_LT(gold.b, 110);
  // Rings outward from it: red, blue, black, white (sampled mid-ring along +x).
  const Rgb red = At(OnScreen("Ring_X", {0.208f, 0, 0}));
  EXPECT_GT(red.r, 150);
  EXPECT_LT(red.g, 90);
  const Rgb blue = At(OnScreen("Ring_X", {0.329f, 0, 0}));
  EXPECT_GT(blue.b, 140);
  EXPECT_LT(blue.r, 90);
  const Rgb black = At(OnScreen("Ring_X", {0.449f, 0, 0}));
  EXPECT_LT(black.r + black.g + black.b, 180);
  const Rgb white = At(OnScreen("Ring_X", {0.570f, 0, 0}));
  EXPECT_GT(white.r + white.g + white.b, 600);

  // The sky at the top is blue, the field below the target green.
  const Rgb sky = At({size.x * 0.5f, size.y - 5.0f});
  EXPECT_GT(sky.b, sky.r + 40);
  const Rgb grass = At(OnScreen("Ring_X", {1.6f, -1.3f, 2.0f}));
  EXPECT_GT(grass.g, grass.r + 30);
  EXPECT_GT(grass.g, grass.b + 30);

  // The target's shadow is blended over the grass: darker, not black.
  const Rgb shade = At(OnScreen("Shadow"));
  const Rgb beside = At(OnScreen("Shadow", {1.3f, 0, 0}));
  EXPECT_LT(shade.g, beside.g - 15);
  EXPECT_GT(shade.g, beside.g / 3);

  // The panel's inner face, left of its contents, is exactly its colour (#26344E).
  const engine::Rect inner = UiRect("Inner")->ScreenRect();
  const Rgb face = At({inner.x + 12, inner.Center().y});
  EXPECT_NEAR(face.r, 0x26, 3);
  EXPECT_NEAR(face.g, 0x34, 3);
  EXPECT_NEAR(face.b, 0x4E, 3);
  // Its frame is the gold border around it.
  const Rgb frame = At({inner.x - 5, inner.Center().y});
  EXPECT_GT(frame.r, 200);
  EXPECT_GT(frame.g, 150);

  // The title is drawn: many pixels of its colour inside its rect.
  const engine::Rect title = UiRect("Title")->ScreenRect();
  int lit = 0;
  for (int y = static_cast<int>(title.y); y < static_cast<int>(title.YMax()); ++y)
    for (int x = static_cast<int>(title.x); x < static_cast<int>(title.XMax()); ++x) {
      const Rgb p = At({static_cast<float>(x), static_cast<float>(y)});
      lit += p.r > 200 && p.g > 180 && p.b > 100 && p.b < 200;
    }
  EXPECT_GT(lit, 300);
}

TEST_F(ShowcaseRender, AClickOnTheButtonCountsAndRedrawsTheCounter) {
  const auto before = rgb;
  const glm::vec2 button = UiRect("ShootButton")->ScreenCenter();
  auto& input = window.Runtime().GetInput();
  input.PointerDown(0, button);
  Frame();
  input.PointerUp(0, button);
  Frame();
  Frame();
  EXPECT_EQ(panel->Clicks(), 1);
  const engine::Rect counter = UiRect("ClickCounter")->ScreenRect();
  EXPECT_GT(Changed(before, rgb, size, counter), 20);
  // Nothing else of the panel moved.
  EXPECT_EQ(Changed(before, rgb, size, UiRect("Title")->ScreenRect()), 0);
}

TEST_F(ShowcaseRender, AResizedWindowKeepsTheCanvasFitted) {
  {
    test::LeakCheckPause pause;
    SDL_SetWindowSize(window.Backend().Window().Handle(), 720, 1080);
  }
  Frame();
  Frame();
  ASSERT_EQ(size, glm::ivec2(720, 1080));
  EXPECT_EQ(window.Runtime().ScreenWidth(), 720);
  EXPECT_EQ(window.Runtime().ScreenHeight(), 1080);
  // The canvas matches the width: the panel stays centred at the bottom, scaled by 720 / 1080.
  const engine::Rect inner = UiRect("Inner")->ScreenRect();
  EXPECT_NEAR(inner.Center().x, 360.0f, 1.0f);
  EXPECT_NEAR(inner.width, (900.0f - 24.0f) * 720.0f / 1080.0f, 2.0f);
  const Rgb face = At({inner.x + 12, inner.Center().y});
  EXPECT_NEAR(face.b, 0x4E, 3);
  const Rgb gold = At(OnScreen("Ring_X"));
  EXPECT_GT(gold.r, 200);
  EXPECT_LT(gold.b, 110);
}

}  // namespace
