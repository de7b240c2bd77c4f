// The shipped target drawn by the window's renderer at 1080 x 1920 from the shooting position:
// far away each of the five colour bands still shows its own colour, and at every distance the
// edges between rings are smooth (pixels across an edge take in-between colours) although the
// frame is not multisampled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/TargetFaceShader.h"
#include "unit/engine/sdl/SdlTestSupport.h"

namespace {

using test::Rgb;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

struct FaceShot {
  explicit FaceShot(float distance) : window(kWidth, kHeight) {
    if (!window.Ready()) return;
    engine::Node* cam = engine::Node::Create("ShootCamera");
    cam->SetPosition({0.0f, 0.761f, -35.85f});
    camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 400.0f;
    engine::Node* sun = engine::Node::Create("Sun");
    sun->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>();
    // The shipped target, where a level of that distance stands it (its own code is not here).
    target = engine::Resources::Instantiate(engine::Resources::Load("prefab/jianba/jianba_guding_1"));
    if (target) target->SetPosition({0.0f, 0.019f, distance - 36.0f});
    {
      // The first frame compiles the face's program: the GL driver keeps what it allocates then.
      test::LeakCheckPause pause;
      window.Backend().Frame();
    }
    rgb = window.Backend().CaptureRgb();
  }

  engine::Node* Centre() const { return target ? target->FindDeep("center") : nullptr; }
  // The pixel at a point r out from the face's centre along +x (or up, along +y).
  Rgb At(float r, bool up = false) const { return AtAngle(r, up ? 90.0f : 0.0f); }
  // The pixel at a point r out from the face's centre, `degrees` round from +x.
  Rgb AtAngle(float r, float degrees) const {
    const float a = glm::radians(degrees);
    const glm::vec3 p = Centre()->Position() + glm::vec3(r * std::cos(a), r * std::sin(a), 0.0f);
    const glm::vec3 s = camera->WorldToScreenPoint(p, glm::vec2(kWidth, kHeight));
    return test::PixelAt(rgb, kWidth, kHeight, static_cast<int>(std::lround(s.x - 0.5f)),
                         static_cast<int>(std::lround(s.y - 0.5f)));
  }
  float PixelsPerUnit() const {
    const glm::vec3 c = Centre()->Position();
    const glm::vec3 a = camera->WorldToScreenPoint(c, glm::vec2(kWidth, kHeight));
    const glm::vec3 b = camera->WorldToScreenPoint(c + glm::vec3(1, 0, 0), glm::vec2(kWidth, kHeight));
    return b.x - a.x;
  }

  test::OffscreenWindow window;
  engine::Camera* camera = nullptr;
  engine::Node* target = nullptr;
  std::vector<std::uint8_t> rgb;
};

bool Gold(Rgb c) { return c.r > 170 && c.g > 150 && c.b < 140 && c.r > c.b + 80; }
bool Red(Rgb c) { return c.r > 140 && c.g < 110 && c.b < 110 && c.r > c.g + 60; }
bool Blue(Rgb c) { return c.b > 130 && c.r < 120 && c.b > c.r + 50; }
bool Black(Rgb c) { return c.r + c.g + c.b < 260; }
bool White(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 160; }

std::string Show(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

TEST(TargetFace, FiftyUnitsAwayEveryBandShowsItsOwnColour) {
  FaceShot shot(50.0f);
  REQUIRE_OFFSCREEN_WINDOW(shot.window);
  ASSERT_NE(shot.target, nullptr);
  ASSERT_NE(shot.Centre(), nullptr);
  shot.window.Runtime().GetFiles().WriteAtomic(TALLOWFEN_BINARY_DIR "/target_face_50.png",
                                               engine::sdl::EncodePng(kWidth, kHeight, shot.rgb));
  // The middle of each band, along both axes.
  for (bool up : {false, true}) {
    EXPECT_TRUE(Gold(shot.At(0.0f, up))) << Show(shot.At(0.0f, up));
    EXPECT_TRUE(Red(shot.At(0.178f, up))) << Show(shot.At(0.178f, up));
    EXPECT_TRUE(Blue(shot.At(0.298f, up))) << Show(shot.At(0.298f, up));
    EXPECT_TRUE(Black(shot.At(0.4205f, up))) << Show(shot.At(0.4205f, up));
    EXPECT_TRUE(White(shot.At(0.54f, up))) << Show(shot.At(0.54f, up));
  }
}

// Across the edge between the gold and the red the row of pixels passes through in-between
// colours instead of stepping from one to the other.
TEST(TargetFace, RingEdgesAreSmoothAtEveryDistance) {
  for (float distance : {10.0f, 30.0f, 50.0f}) {
    FaceShot shot(distance);
    REQUIRE_OFFSCREEN_WINDOW(shot.window);
    ASSERT_NE(shot.Centre(), nullptr);
    const float ppu = shot.PixelsPerUnit();
    ASSERT_GT(ppu, 10.0f);
    // Across an edge, along a dozen directions (each meets the pixel grid differently): where a
    // pixel straddles the edge it takes a share of both bands, so on most of them some pixel lies
    // clearly between the two colours. A hard edge would give none.
    auto smooth = [&](float edge, float inner, float outer, auto level) {
      int directions = 0;
      for (int k = 0; k < 12; ++k) {
        const float deg = 7.0f + 30.0f * static_cast<float>(k);
        const int a = level(shot.AtAngle(inner, deg)), b = level(shot.AtAngle(outer, deg));
        const int margin = std::max(4, std::abs(a - b) / 12);
        bool between = false;
        for (float r = edge - 2.0f / ppu; r <= edge + 2.0f / ppu; r += 0.2f / ppu) {
          const int v = level(shot.AtAngle(r, deg));
          between = between || (v > std::min(a, b) + margin && v < std::max(a, b) - margin);
        }
        directions += between ? 1 : 0;
      }
      return directions;
    };
    const auto& radii = engine::sdl::shaders::kTargetFaceRadii;
    EXPECT_GE(smooth(radii[2], 0.09f, 0.15f, [](Rgb c) { return c.g; }), 6)
        << "a hard step from gold to red at distance " << distance;
    EXPECT_GE(smooth(radii[8], 0.45f, 0.51f, [](Rgb c) { return c.r + c.g + c.b; }), 6)
        << "a hard step from black to white at distance " << distance;
  }
}

}  // namespace
