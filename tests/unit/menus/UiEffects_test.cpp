// The looping decorations: breathing scale, the parametrised breath from a template setting,
// the blinking text and the heartbeat, sampled at the moments a player would notice.

#include <gtest/gtest.h>

#include <cmath>

#include "MenusFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"
#include "menus/ImageBreathParam.h"
#include "menus/ImageHeartBeat.h"
#include "menus/ImgBreath.h"
#include "menus/TextFade.h"

namespace {

class UiEffectsTest : public test::MenusFixture {
 protected:
  engine::Node* Element(const char* name) {
    engine::Node* node = engine::Node::Create(name, uiRoot);
    EnsureRectTransform(node);
    return node;
  }
  // Runs until `seconds` of game time have passed since `start` (a frame count).
  void RunTo(std::uint64_t start, double seconds) {
    // The target is an absolute frame counted from start, so rounding does not add up from one
    // sample to the next. Samples must come in rising order, because a target already passed runs
    // no frames.
    const auto target = start + static_cast<std::uint64_t>(std::lround(seconds / kDt));
    while (backend.Frame() < target) backend.Step();
  }
};

TEST_F(UiEffectsTest, BreathGrowsToTheTopFirstThenShrinksToTheBottom) {
  engine::Node* node = Element("breath");
  auto* breath = node->AddComponent<tallowfen::ImgBreath>();
  // Both extremes start at the resting scale of 1.0. Reaching 1.1 at 0.071 per second takes about
  // 1.41 s, and falling from there to 0.9 another 2.82 s, so the bottom comes at about 4.23 s and
  // the 4.5 s run ends shortly after the turn.
  float highest = 1.0f, lowest = 1.0f;
  bool peakedBeforeDip = false;
  // 0.2 up at 0.071 per second: about 1.4 s; then 0.2 down: about 2.8 s more.
  for (int i = 0; i < static_cast<int>(4.5 / kDt); ++i) {
    backend.Step();
    const glm::vec3 s = node->LocalScale();
    EXPECT_FLOAT_EQ(s.x, s.y);
    EXPECT_FLOAT_EQ(s.x, s.z);
    highest = std::max(highest, s.x);
    // Only a new low asks whether the top has been reached. A breath that shrank first would set
    // its lows while highest was still 1.0, and the run ends before it could come down to the
    // bottom again.
    if (s.x < lowest) {
      lowest = s.x;
      peakedBeforeDip = peakedBeforeDip || highest >= 1.1f;
    }
  }
  EXPECT_NEAR(highest, 1.1f, 0.002f);
  EXPECT_NEAR(lowest, 0.9f, 0.002f);
  EXPECT_TRUE(peakedBeforeDip) << "it swells first";
  EXPECT_GT(breath->flag, 0.0f) << "growing again after the bottom";
}

TEST_F(UiEffectsTest, BreathKeepsItsPaceAtAnyFrameRate) {
  float after[2];
  for (int k = 0; k < 2; ++k) {
    // Each pass needs a runtime and backend of its own, since the frame length is fixed when the
    // backend is built.
    engine::Runtime run(Options(dir));
    engine::headless::HeadlessBackend frames(run, k == 0 ? 1.0 / 60.0 : 1.0 / 25.0);
    engine::Node* node = engine::Node::Create("breath");
    node->AddComponent<tallowfen::ImgBreath>();
    frames.RunSeconds(1.0);
    after[k] = node->LocalScale().x;
  }
  EXPECT_NEAR(after[0], 1.0f + 0.071f, 0.003f);
  // The tolerance is about one slow frame: at 25 frames per second a single step changes the scale
  // by 0.04 × 0.071 = 0.00284.
  EXPECT_NEAR(after[1], after[0], 0.003f);
}

TEST_F(UiEffectsTest, ParamBreathTakesItsSpeedFromTheTemplate) {
  engine::Node* node = Element("fast");
  engine::TemplateSettings settings("test");
  settings.Set("speed", engine::TemplateValue::Of(0.2));
  auto* breath = static_cast<tallowfen::ImageBreathParam*>(
      engine::ComponentRegistry::Add(*node, "ImageBreathParam", settings));
  ASSERT_NE(breath, nullptr);
  EXPECT_FLOAT_EQ(breath->speed, 0.2f);
  backend.RunSeconds(0.25);
  // 0.25 s at 0.2 per second adds 0.05 to the resting scale of 1.0.
  EXPECT_NEAR(node->LocalScale().x, 1.05f, 0.004f);
  backend.RunSeconds(0.5);  // past the top at 0.5 s, on its way down
  // At 0.75 s the scale is back at the same 1.05, having topped out at 1.1 after 0.5 s and lost
  // 0.05 since. The scale alone cannot tell the two moments apart, so the sign of flag shows the
  // direction.
  EXPECT_NEAR(node->LocalScale().x, 1.05f, 0.008f);
  EXPECT_LT(breath->flag, 0.0f);

  engine::Node* plain = Element("plain");
  auto* standard = static_cast<tallowfen::ImageBreathParam*>(
      engine::ComponentRegistry::Add(*plain, "ImageBreathParam", engine::TemplateSettings("test")));
  // Without the setting the speed falls back to 0.071, the same pace as the plain breath.
  EXPECT_FLOAT_EQ(standard->speed, 0.071f);
}

TEST_F(UiEffectsTest, TextBlinksDownToThirtyPercentAndBackEndlessly) {
  engine::Node* node = Element("hint");
  auto* text = node->AddComponent<engine::Text>();
  node->AddComponent<tallowfen::TextFade>();
  backend.Step();  // it starts here
  const std::uint64_t start = backend.Frame();
  struct Sample {
    double at;
    float alpha;
  };
  // One blink lasts 1.6 s, 0.8 s down to 0.3 and 0.8 s back, with 0.65 halfway. The late samples
  // catch drift: 8.0 s is five full blinks, and 8.8 s is half a blink more.
  for (const Sample s : {Sample{0.4, 0.65f}, Sample{0.8, 0.3f}, Sample{1.2, 0.65f}, Sample{1.6, 1.0f},
                         Sample{2.4, 0.3f}, Sample{8.0, 1.0f}, Sample{8.8, 0.3f}}) {
    RunTo(start, s.at);
    EXPECT_NEAR(text->color.a, s.alpha, 0.03f) << "at " << s.at << " s";
  }
  engine::Handle<engine::Node> gone(node);
  // The node goes while its fade is still running, and the second that follows would expose a
  // sequence that went on writing to the dead text.
  engine::Destroy(node);
  backend.RunSeconds(1.0);  // its endless sequence ends with it
  EXPECT_FALSE(gone);
}

TEST_F(UiEffectsTest, HeartBeatsOncePerCycleAfterASecondsRest) {
  engine::Node* node = Element("heart");
  node->AddComponent<tallowfen::ImageHeartBeat>();
  backend.Step();
  const std::uint64_t start = backend.Frame();
  struct Sample {
    double at;
    float scale;
  };
  // A cycle lasts 1.4 s: 1 s at rest, 0.2 s up to 1.2 and 0.2 s down. The second and third peaks
  // therefore fall at 1.4 + 1.2 = 2.6 s and 2.8 + 1.2 = 4.0 s, while 2.0 s lies in the second
  // rest.
  for (const Sample s : {Sample{0.5, 1.0f}, Sample{0.98, 1.0f}, Sample{1.1, 1.1f}, Sample{1.2, 1.2f},
                         Sample{1.3, 1.1f}, Sample{1.4, 1.0f}, Sample{2.0, 1.0f}, Sample{2.6, 1.2f},
                         Sample{4.0, 1.2f}}) {
    RunTo(start, s.at);
    EXPECT_NEAR(node->LocalScale().x, s.scale, 0.025f) << "at " << s.at << " s";
    EXPECT_FLOAT_EQ(node->LocalScale().x, node->LocalScale().z);
  }
}

}  // namespace
