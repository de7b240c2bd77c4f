// A round drawn, aimed and shot with the keyboard alone or the pad alone, headless, and a key
// draw called off by a focus loss.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input.h"
#include "scenario/ShotRound.h"

namespace {

using engine::Key;
using tallowfen::MsgDefine;

// The turn between two angles in the node's 0 … 360 notation.
float Turn(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

TEST(ShotKeys, ADrawKeyOrThePadHeldDrawsItsDirectionAimsAndLettingGoShoots) {
  struct Case {
    const char* what;
    Key draw;
    void (*aim)(engine::Input&, bool on);
  };
  const Case cases[] = {
      {"Space and D", Key::Space, [](engine::Input& in, bool on) { on ? in.KeyDown(Key::D) : in.KeyUp(Key::D); }},
      {"the pad's A and its stick", Key::PadA,
       [](engine::Input& in, bool on) { in.PadStickMove(on ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ShotRound run(1);
    ASSERT_TRUE(run.RunUntilReadyToShoot());
    engine::Input& input = run.runtime.GetInput();
    const int hits = run.Round().HitNum;
    run.watch.Take();

    input.KeyDown(c.draw);
    run.backend.Step();
    EXPECT_TRUE(run.Scene().validTouch);
    const float before = run.Scene().handRoot->LocalEulerAngles().y;
    c.aim(input, true);
    run.backend.RunFrames(30);
    c.aim(input, false);
    run.backend.RunFrames(10);
    EXPECT_GT(Turn(before, run.Scene().handRoot->LocalEulerAngles().y), 0.05f) << "the aim turned right";
    EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 0);
    input.KeyUp(c.draw);
    ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready));
    EXPECT_EQ(run.Round().HitNum, hits - 1);
    EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 1);
    EXPECT_EQ(run.Count(MsgDefine::Msg_Shoot), 1);
  }
}

TEST(ShotKeys, AKeyTapOrAFocusLossCallsTheDrawOff) {
  test::ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  engine::Input& input = run.runtime.GetInput();
  const int hits = run.Round().HitNum;
  run.watch.Take();

  run.backend.PressKey(Key::Enter);  // down and up at once: far short of half a second
  run.backend.RunFrames(5);
  EXPECT_FALSE(run.Scene().validTouch);

  input.KeyDown(Key::Space);
  run.backend.RunFrames(60);
  ASSERT_TRUE(run.Scene().validTouch);
  input.ReleaseAll();  // what the window does when it loses the focus
  run.runtime.SetApplicationFocus(false);
  run.backend.Step();
  run.runtime.SetApplicationFocus(true);
  run.backend.RunFrames(60);
  EXPECT_FALSE(run.Scene().validTouch);
  EXPECT_EQ(run.Round().HitNum, hits);
  EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 0);
  EXPECT_FLOAT_EQ(run.Scene().ShootCamera->GetComponent<engine::Camera>()->fieldOfView, 60.0f);
}

}  // namespace
