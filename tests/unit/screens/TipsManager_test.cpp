#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "core/TipInfo.h"
#include "screens/TipsManager.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using tallowfen::MsgDefine;
using tallowfen::TipInfo;
using tallowfen::TipsManager;

// What the HUD would see: each tip with the real and game time of its delivery.
struct Banner {
  std::string txt;
  int mode;
  double real;
  double game;
};

class TipsManagerTest : public ::testing::Test {
 protected:
  TipsManagerTest() {
    tallowfen::MSGCenter::GetInstance().Register(MsgDefine::Msg_Tips, &banners, "hud", [this](const std::any& data) {
      const auto& tip = std::any_cast<const TipInfo&>(data);
      banners.push_back({tip.txt, tip.mode, rt.GetTime().RealTime(), rt.GetTime().GameTime()});
    });
  }

  engine::Runtime rt;
  engine::headless::HeadlessBackend backend{rt};
  TipsManager& tips = TipsManager::GetInstance();
  std::vector<Banner> banners;
};

TEST_F(TipsManagerTest, ReleasesOneTipAtATimeInOrderWithTheirModes) {
  tips.PushTip({"Mind the wind", 1});
  tips.PushTip({"Hit 3 bull's-eyes 1", 2});
  tips.PushTip({"Score 80 points 2", 2});
  backend.RunSeconds(10.0);
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0].txt, "Mind the wind");
  EXPECT_EQ(banners[0].mode, 1);
  EXPECT_EQ(banners[1].txt, "Hit 3 bull's-eyes 1");
  EXPECT_EQ(banners[2].txt, "Score 80 points 2");
  EXPECT_EQ(banners[2].mode, 2);
  EXPECT_TRUE(tips.tips.empty());
}

struct SpacingCase {
  const char* name;
  float scale;         // time scale from the start
  double switchAt;     // real seconds after the first release at which the scale changes (0: never)
  float laterScale;
  double expected[3];  // real seconds after the first release
};

TEST(TipsManagerSpacingTest, TipsAreSpacedInGameTimeSoSlowMotionStretchesThemInRealTime) {
  const SpacingCase cases[] = {
      {"normal speed", 1.0f, 0.0, 1.0f, {0.0, 2.2, 4.4}},
      {"half speed", 0.5f, 0.0, 0.5f, {0.0, 4.4, 8.8}},
      // Slow motion from 1 s on: 1.2 s of game time are left to wait, at a tenth of the speed.
      {"slow motion starts during the first wait", 1.0f, 1.0, 0.1f, {0.0, 13.0, 35.0}},
  };
  const double frame = engine::headless::HeadlessBackend::kDefaultDt;
  for (const SpacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt;
    engine::headless::HeadlessBackend backend(rt);
    // The queue updates before the centre, so a tip is delivered in the frame it is released.
    TipsManager& tips = TipsManager::GetInstance();
    std::vector<double> released;
    tallowfen::MSGCenter::GetInstance().Register(MsgDefine::Msg_Tips, &released, "hud",
                                                 [&](const std::any&) { released.push_back(rt.GetTime().RealTime()); });
    rt.GetTime().SetTimeScale(c.scale);
    for (int i = 0; i < 3; ++i) tips.PushTip({"tip " + std::to_string(i), 1});
    ASSERT_TRUE(backend.RunUntil([&] { return !released.empty(); }, 2));
    if (c.switchAt > 0.0) {
      backend.RunSeconds(c.switchAt);
      rt.GetTime().SetTimeScale(c.laterScale);
    }
    backend.RunSeconds(40.0);
    ASSERT_EQ(released.size(), 3u);
    // The release frame itself does not count down, and the float countdown may need one more
    // frame to cross zero: each gap is up to two frames longer than the game time asks for.
    for (int i = 1; i < 3; ++i) {
      const double gap = released[i] - released[0];
      EXPECT_GE(gap, c.expected[i] - 1e-6) << "tip " << i;
      EXPECT_LE(gap, c.expected[i] + 2 * i * frame + 1e-6) << "tip " << i;
    }
  }
}

TEST_F(TipsManagerTest, TheFirstTipAfterAQuietSpellIsReleasedAtOnce) {
  tips.PushTip({"first", 1});
  backend.RunSeconds(5.0);
  ASSERT_EQ(banners.size(), 1u);
  const double before = rt.GetTime().GameTime();
  tips.PushTip({"after a pause", 2});
  backend.RunFrames(2);
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_LE(banners[1].game - before, 2 * engine::headless::HeadlessBackend::kDefaultDt);
}

}  // namespace
