// The window drawn for real, offscreen: a picture that did not change is not drawn again, while
// anything that moves or changes, and a window that lost its picture, is; the sky shows only
// where no mesh is, with the sun's disc where the sun is; the shader warm-up of the first frames
// leaves no mark on any picture.

#include <gtest/gtest.h>

#include <SDL.h>

#include "unit/engine/sdl/SdlTestSupport.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Node.h"

namespace {

using test::PixelAt;
using test::Rgb;

struct StillScene {
  explicit StillScene(test::OffscreenWindow& w) : window(w) {
    engine::Node::Create("Camera")->AddComponent<engine::Camera>();
    box = engine::Node::Create("Box");
    box->SetLocalPosition({-1.2f, 0.0f, 5.0f});
    mesh = box->AddComponent<engine::MeshRenderer>();
    mesh->material.color = {0.9f, 0.1f, 0.1f, 1.0f};
    mesh->material.shader = engine::Material::kUnlit;
    // The light travels along -z: the sun stands straight ahead of the camera.
    engine::Node* sun = engine::Node::Create("Sun");
    sun->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    sun->AddComponent<engine::Light>();
  }
  bool Still() {
    test::LeakCheckPause pause;
    window.Backend().Frame(1.0 / 60.0);
    return window.Backend().LastFrame().still;
  }
  test::OffscreenWindow& window;
  engine::Node* box = nullptr;
  engine::MeshRenderer* mesh = nullptr;
};

TEST(StillFrame, OnlyAPictureThatChangedOrWasLostIsDrawnAgain) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  StillScene scene(window);
  EXPECT_FALSE(scene.Still()) << "the first picture is drawn";
  EXPECT_TRUE(scene.Still());
  EXPECT_TRUE(scene.Still());

  scene.box->SetLocalPosition({-1.1f, 0.0f, 5.0f});
  EXPECT_FALSE(scene.Still()) << "a mesh moved";
  EXPECT_TRUE(scene.Still());
  scene.mesh->material.color.g = 0.2f;
  EXPECT_FALSE(scene.Still()) << "a colour changed";
  EXPECT_TRUE(scene.Still());

  // The window lost what it showed (uncovered, shown again): drawn afresh though nothing changed.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = window.Backend().Window().Id();
  SDL_PushEvent(&exposed);
  EXPECT_FALSE(scene.Still());
  EXPECT_TRUE(scene.Still());

  window.Backend().SetKeepStillFrames(false);
  EXPECT_FALSE(scene.Still()) << "asked to draw every frame";
  EXPECT_FALSE(scene.Still());
}

TEST(StillFrame, TheSkyFillsWhatNoMeshCoversWithTheSunWhereItStands) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  StillScene scene(window);
  scene.Still();
  const glm::ivec2 size = window.Backend().PixelSize();
  std::vector<std::uint8_t> rgb;
  {
    test::LeakCheckPause pause;
    rgb = window.Backend().CaptureRgb();
  }
  const glm::vec3 boxAt = engine::Camera::Main()->WorldToScreenPoint(scene.box->Position(), glm::vec2(size));
  const Rgb box = PixelAt(rgb, size.x, size.y, static_cast<int>(boxAt.x), static_cast<int>(boxAt.y));
  EXPECT_GT(box.r, 200);
  EXPECT_LT(box.g, 80) << "the sky was drawn over the box";

  // The sun's disc is far brighter than the horizon beside it; without it the centre would be
  // the horizon and the wide glow only.
  const Rgb sun = PixelAt(rgb, size.x, size.y, size.x / 2, size.y / 2);
  const Rgb beside = PixelAt(rgb, size.x, size.y, size.x - 5, size.y / 2);
  EXPECT_GE(sun.r, 250);
  EXPECT_LT(beside.r, 235);
  EXPECT_GT(beside.b, beside.r) << "the horizon is a pale blue";
}

TEST(StillFrame, TheShaderWarmUpOfTheFirstFramesLeavesNoMark) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  StillScene scene(window);
  ASSERT_TRUE(window.Backend().WarmingUp());
  // It draws in the corner pixels after a frame's swap, drawn or still; the next picture must show
  // the sky there as beside it (a depth left behind would keep the sky out of those pixels).
  int frames = 0;
  while (window.Backend().WarmingUp() && frames < 60) {
    if (frames % 2 == 0) scene.box->SetLocalPosition({-1.2f + 0.01f * static_cast<float>(frames), 0.0f, 5.0f});
    scene.Still();
    ++frames;
    std::vector<std::uint8_t> rgb;
    {
      test::LeakCheckPause pause;
      rgb = window.Backend().CaptureRgb();
    }
    const Rgb beside = PixelAt(rgb, 200, 200, 10, 2);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const Rgb corner = PixelAt(rgb, 200, 200, x, y);
        EXPECT_LE(std::abs(corner.r - beside.r) + std::abs(corner.g - beside.g) + std::abs(corner.b - beside.b), 6)
            << "frame " << frames << " pixel " << x << "," << y << ": " << int(corner.r) << " " << int(corner.g) << " "
            << int(corner.b);
      }
  }
  EXPECT_FALSE(window.Backend().WarmingUp()) << "every program is warm within the first frames";
  EXPECT_LT(frames, 30);
}

}  // namespace
