// The first-play tutorial's draw ring, in the real game headless from a fresh install.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "hud/GuideWindow.h"
#include "scene/ShotRules.h"
#include "support/TempDir.h"
#include "scenario/ShotRound.h"

namespace {

// The tutorial's ring is the round's: it follows the scene's drawing time, so a finger resting
// still holds it where it is, and it has the round ring's colour for the time left.
TEST(GuideRing, TheTutorialsRingFollowsTheDrawingTimeInTheRoundRingsColours) {
  test::TempDir dir;
  engine::Runtime runtime(test::ShotRound::Options(dir.Path(), 1));
  engine::headless::HeadlessBackend backend(runtime);
  tallowfen::InstallGame({});
  auto scene = [] { return tallowfen::SceneGame::Current(); };
  ASSERT_TRUE(backend.RunUntil([&] { return scene() && scene()->isInitedGame && scene()->canRuchang; }, 60 * 30))
      << "the tutorial's round";
  const glm::vec2 centre{540.0f, 960.0f};
  backend.Press(centre, 1);
  backend.Step();
  backend.Release(centre, 1);
  ASSERT_TRUE(backend.RunUntil([&] { return scene()->ruchang && scene()->canOp; }, 60 * 10));
  backend.RunSeconds(1.5);

  backend.Press(centre, 1);
  backend.Step();
  for (int f = 0; f < 90; ++f) {
    backend.Move(centre + glm::vec2(static_cast<float>(f % 2), 0.0f), 1);
    backend.Step();
  }
  ASSERT_TRUE(scene()->validTouch) << "the tutorial's draw";
  backend.RunSeconds(2.0);  // the finger rests
  const float held = scene()->count;
  EXPECT_NEAR(held, 1.5f, 0.05f);
  engine::Node* guide = runtime.GetScene().Find("guidePanel");
  ASSERT_NE(guide, nullptr);
  engine::Node* ring = guide->FindDeep("timeCircle");
  ASSERT_NE(ring, nullptr);
  const engine::Image* fill = ring->GetComponent<engine::Image>();
  ASSERT_NE(fill, nullptr);
  const float left = 1.0f - held / tallowfen::shot_rules::SelfRelease;
  EXPECT_NEAR(fill->fillAmount, left, 0.01f);
  const float t = 1.0f - left;
  EXPECT_NEAR(fill->color.g, (244.0f - 242.0f * t) / 255.0f, 0.01f) << "the round ring's colour";
  EXPECT_NEAR(fill->color.r, (167.0f * t + 79.0f) / 255.0f, 0.01f);
  backend.Release(centre, 1);
  backend.Step();
}

}  // namespace
