/*
 * Runs a colour switch frame by frame on a headless backend and checks when its colour changes,
 * how the images cross over and what holds the count. Show builds the switch under a canvas; the
 * tests then step the backend and read the colour through static calls, so it outlives a single
 * switch within one Runtime. Sound requests and the hold flag go through MSGCenter, with a step
 * between sending and looking. The expected times build on one period: ColorTime plus 0.6 s of
 * game time.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameConfig.h"
#include "core/MicData.h"
#include "targets/ColorSwitch.h"

namespace {

using tallowfen::ColorSwitch;
using tallowfen::MsgDefine;

// A HUD with the switch: three stacked colour images, each with an icon drawn under it.
class ColorSwitchTest : public ::testing::Test {
 protected:
  ColorSwitchTest() {
    hud = engine::Node::Create("gamePanel");
    hud->AddComponent<engine::Canvas>();
    tallowfen::MSGCenter::GetInstance().Register(MsgDefine::PLAY_EFFECT, this, "sounds", [this](const std::any& d) {
      if (const auto* mic = std::any_cast<tallowfen::MicData>(&d)) sounds.push_back(*mic);
    });
  }

  ColorSwitch* Show() {
    engine::Node* node = engine::Node::Create("ColorSwitch", hud);
    node->AddComponent<engine::RectTransform>();
    std::vector<engine::Image*> images;
    for (const char* name : {"Red", "Yellow", "Blue"}) {
      engine::Node* n = engine::Node::Create(name, node);
      n->AddComponent<engine::RectTransform>();
      images.push_back(n->AddComponent<engine::Image>());
      engine::Node* icon = engine::Node::Create("icon", n);
      icon->AddComponent<engine::RectTransform>();
      icon->AddComponent<engine::Image>();
    }
    return node->AddComponentConfigured<ColorSwitch>([&](ColorSwitch& s) {
      s.Red = images[0];
      s.Yellow = images[1];
      s.Blue = images[2];
    });
  }

  static float Alpha(const engine::Handle<engine::Image>& image) { return image->color.a; }
  // The icon is the only child Show gives an image node, so Child(0) finds it; a child added
  // before it would break this.
  static float IconAlpha(const engine::Handle<engine::Image>& image) {
    return image->GetNode()->Child(0)->GetComponent<engine::Image>()->color.a;
  }
  static float Scale(const engine::Handle<engine::Image>& image) { return image->GetNode()->LocalScale().x; }

  // Steps for seconds of real time; the game time of every change of colour.
  std::vector<double> ChangesWithin(double seconds) {
    std::vector<double> at;
    int colour = ColorSwitch::curColor();
    // The cast cuts off the fraction, so 0.5 is added to round: with 1/60 s steps, a quotient of
    // 59.9999 still gives 60 frames.
    const int frames = static_cast<int>(seconds / backend.Dt() + 0.5);
    for (int i = 0; i < frames; ++i) {
      backend.Step();
      if (ColorSwitch::curColor() != colour) {
        colour = ColorSwitch::curColor();
        at.push_back(rt.GetTime().GameTime());
      }
    }
    return at;
  }

  void Publish(std::any flag) {
    tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableJianbaMove, std::move(flag));
    backend.Step();
  }

  // Must stay declared before backend, which is built on a reference to it and is therefore
  // destroyed first.
  engine::Runtime rt;
  engine::headless::HeadlessBackend backend{rt};
  engine::Node* hud = nullptr;
  std::vector<tallowfen::MicData> sounds;
};

TEST_F(ColorSwitchTest, FirstShownItAdvancesAtOnceAndSwapsTheImages) {
  ASSERT_EQ(ColorSwitch::curColor(), 1);
  ColorSwitch* s = Show();
  backend.Step();
  EXPECT_EQ(ColorSwitch::curColor(), 2);
  EXPECT_EQ(ColorSwitch::lastColor(), 1);
  backend.Step();  // the sound request is delivered
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].path, "switch");
  EXPECT_FALSE(sounds[0].loop);
  EXPECT_FLOAT_EQ(Alpha(s->Blue), 0.0f);

  // Halfway: the old colour has grown and not faded yet; the new one is still waiting.
  backend.RunSeconds(0.3);
  EXPECT_NEAR(Scale(s->Red), 1.2f, 0.03f);
  EXPECT_GT(Alpha(s->Red), 0.8f);
  EXPECT_LT(Alpha(s->Yellow), 0.2f);

  // Together with the 0.3 s above this outlasts the 0.6 s a change takes, so end values can be
  // compared exactly.
  backend.RunSeconds(0.35);
  EXPECT_FLOAT_EQ(Alpha(s->Red), 0.0f);
  EXPECT_FLOAT_EQ(IconAlpha(s->Red), 0.0f);
  EXPECT_FLOAT_EQ(Scale(s->Red), 1.2f);
  EXPECT_FLOAT_EQ(Alpha(s->Yellow), 1.0f);
  EXPECT_FLOAT_EQ(IconAlpha(s->Yellow), 1.0f);
  EXPECT_FLOAT_EQ(Scale(s->Yellow), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(s->Blue), 0.0f);
  EXPECT_FLOAT_EQ(IconAlpha(s->Blue), 0.0f);
}

TEST_F(ColorSwitchTest, CyclesRedYellowBlueEveryColorTimePlusSixTenthsOfGameTime) {
  struct Case {
    int colorTime;
    float timeScale;
  };
  for (const Case c : {Case{1, 1.0f}, Case{2, 1.0f}, Case{1, 0.5f}}) {
    tallowfen::GameConfig::GetInstance().ColorTime = c.colorTime;
    rt.GetTime().SetTimeScale(c.timeScale);
    ColorSwitch* s = Show();
    const int before = ColorSwitch::curColor();
    const std::vector<double> at = ChangesWithin(9.0);
    const double period = c.colorTime + 0.6;
    const double step = backend.Dt() * c.timeScale;
    // The slowest case only just gets there: at half speed 9 s are 4.5 s of game time, with
    // changes near 0, 1.6 and 3.2.
    ASSERT_GE(at.size(), 3u) << c.colorTime;
    for (std::size_t i = 1; i < at.size(); ++i) {
      EXPECT_GE(at[i] - at[i - 1], period - 1e-6) << c.colorTime << " " << c.timeScale;
      // A change shows only at the end of a frame, so a gap may run over the period, here by up to
      // two frames of game time, but not under it.
      EXPECT_LE(at[i] - at[i - 1], period + 2 * step + 1e-6) << c.colorTime << " " << c.timeScale;
    }
    // Colours count from 1, so the sum is done from 0 and shifted back: from colour 2, four
    // changes give (1 + 4) % 3 + 1 = 3.
    EXPECT_EQ(ColorSwitch::curColor(), (before - 1 + static_cast<int>(at.size())) % 3 + 1);
    engine::Destroy(s->GetNode());
    backend.Step();
  }
}

TEST_F(ColorSwitchTest, HoldsFromTheReleaseUntilTheShotIsOverAndResumesWhereItStopped) {
  ColorSwitch* s = Show();
  backend.Step();
  backend.RunSeconds(1.0);
  Publish(false);
  const int held = ColorSwitch::curColor();
  const float counter = s->counter;
  // Five seconds would hold three periods of 1.6 s, so silence here means the count has really
  // stopped.
  EXPECT_TRUE(ChangesWithin(5.0).empty());
  EXPECT_EQ(ColorSwitch::curColor(), held);
  EXPECT_FLOAT_EQ(s->counter, counter);

  // Not a flag: ignored, reported.
  engine::LogCapture log;
  Publish(std::any(3));
  EXPECT_FALSE(s->change);
  EXPECT_TRUE(log.Contains("not a bool"));

  Publish(true);
  const double resumed = rt.GetTime().GameTime();
  const std::vector<double> at = ChangesWithin(1.0);
  ASSERT_EQ(at.size(), 1u);
  // counter is the time already spent since the last change: at about 1.0, some 0.6 s of the 1.6
  // remain. The margin covers the frames around the message.
  EXPECT_NEAR(at[0] - resumed, 1.6 - counter, 0.05);
}

TEST_F(ColorSwitchTest, CountsNothingWhileHidden) {
  ColorSwitch* s = Show();
  backend.Step();
  const int shown = ColorSwitch::curColor();
  backend.RunSeconds(0.5);
  s->GetNode()->SetActive(false);
  EXPECT_TRUE(ChangesWithin(4.0).empty());
  s->GetNode()->SetActive(true);
  // Back on screen it does not start over with an immediate change: 1.1 s were still to go.
  EXPECT_TRUE(ChangesWithin(1.0).empty());
  const std::vector<double> at = ChangesWithin(0.3);
  EXPECT_EQ(at.size(), 1u);
  EXPECT_EQ(ColorSwitch::curColor(), shown % 3 + 1);
}

TEST_F(ColorSwitchTest, ALaterRoundCarriesOnFromTheColourLeftAndANewRunStartsAtRed) {
  ColorSwitch* first = Show();
  backend.Step();  // red → yellow
  ChangesWithin(1.7);  // → blue
  ASSERT_EQ(ColorSwitch::curColor(), 3);
  engine::Destroy(first->GetNode());
  backend.Step();

  ColorSwitch* second = Show();
  backend.Step();
  EXPECT_EQ(ColorSwitch::curColor(), 1);
  EXPECT_EQ(ColorSwitch::lastColor(), 3);
  backend.RunSeconds(0.7);
  EXPECT_FLOAT_EQ(Alpha(second->Red), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(second->Blue), 0.0f);

  // Building another Runtime begins a new run: both static colours read 1 again, although the
  // second switch still exists.
  engine::Runtime fresh;
  EXPECT_EQ(ColorSwitch::curColor(), 1);
  EXPECT_EQ(ColorSwitch::lastColor(), 1);
}

}  // namespace
