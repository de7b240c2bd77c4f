// Drawing, aiming and releasing by touch in a real round, headless.
#include <gtest/gtest.h>

#include "scenario/ShotRound.h"

namespace {

using tallowfen::MsgDefine;

// Both touches go through Draw in the same round, so only the hold time differs: 0.3 s leaves
// HitNum as it was, 1.0 s takes exactly one from it.
TEST(ShotTouch, APressHeldPastHalfASecondShootsAndATapDoesNot) {
  test::ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  const int hits = run.Round().HitNum;
  const int arrows = run.Round().ArrowNum;
  run.watch.Take();
  run.Draw(0.3f);
  run.backend.RunFrames(10);
  EXPECT_EQ(run.Round().HitNum, hits) << "a tap books no shot";
  EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 0);
  EXPECT_GE(run.Count(MsgDefine::Msg_EnableBlank), 2);  // taken away at the press, given back
  EXPECT_FALSE(run.Scene().validTouch);
  EXPECT_FLOAT_EQ(run.Scene().ShootCamera->GetComponent<engine::Camera>()->fieldOfView, 60.0f);

  // The watch is not emptied between the two draws, so the counts of one below cover both of them:
  // the tap must not have added any.
  run.Draw(1.0f);
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready));
  EXPECT_EQ(run.Round().HitNum, hits - 1);
  EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 1);
  EXPECT_EQ(run.Count(MsgDefine::Msg_Shoot), 1);
  EXPECT_GE(run.Round().ArrowNum, arrows - 1);
}

struct LostCase {
  const char* name;
  int pointer;  // 0 the mouse, 1 a finger
  bool focus;   // the window loses the focus (else the system cancels the touch)
};

class ShotTouchLost : public ::testing::TestWithParam<LostCase> {};

// A draw held well past half a second and then lost without a release: the window loses the
// focus (the mapper lets go of everything held) or the system takes the touch. The draw is
// called off as a tap is: no shot, the hand and the zoom back, the HUD back; the game goes on,
// and the next draw shoots.
TEST_P(ShotTouchLost, ADrawLostWithoutAReleaseIsCalledOffNeverShot) {
  const LostCase c = GetParam();
  test::ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  const int hits = run.Round().HitNum;
  const glm::vec2 at = run.ScreenCentre();
  run.backend.Press(at, c.pointer);
  run.backend.Step();
  for (int i = 0; i < 90; ++i) {
    run.backend.Move(at + glm::vec2(static_cast<float>(i % 2), 0.0f), c.pointer);
    run.backend.Step();
  }
  ASSERT_TRUE(run.Scene().validTouch);
  run.watch.Take();
  if (c.focus) {
    run.runtime.GetInput().ReleaseAll();
    run.runtime.SetApplicationFocus(false);
  } else {
    run.runtime.GetInput().PointerCancel(c.pointer);
  }
  run.backend.RunFrames(30);
  EXPECT_EQ(run.Round().HitNum, hits) << "no shot";
  EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 0);
  EXPECT_FALSE(run.Scene().validTouch);
  EXPECT_FLOAT_EQ(run.Scene().ShootCamera->GetComponent<engine::Camera>()->fieldOfView, 60.0f);
  EXPECT_EQ(run.Count(MsgDefine::Msg_EnableBlank), 1) << "the HUD comes back";
  if (c.focus) run.runtime.SetApplicationFocus(true);

  run.Draw(1.0f, {0.0f, 0.0f}, c.pointer);
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready));
  EXPECT_EQ(run.Round().HitNum, hits - 1) << "the next draw shoots";
}

INSTANTIATE_TEST_SUITE_P(Ways, ShotTouchLost,
                         ::testing::Values(LostCase{"MouseFocusLost", 0, true}, LostCase{"FingerFocusLost", 1, true},
                                           LostCase{"MouseCancelled", 0, false}, LostCase{"FingerCancelled", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finger draws and aims from where it is (it moves no mouse pointer): dragged to the right it
// turns the hand the way the mouse dragged the same way does, and a finger that rests between
// its moves adds no drawing time, so a draw whose finger rests shorter than half a second is a tap.
TEST(ShotTouch, AFingerAimsFromItsOwnPlaceAndItsRestingTimeIsNotDrawingTime) {
  auto turned = [](int pointer) {
    test::ShotRound run(1);
    EXPECT_TRUE(run.RunUntilReadyToShoot());
    const glm::vec2 at = run.ScreenCentre();
    run.backend.Press(at, pointer);
    run.backend.Step();
    for (int i = 0; i < 30; ++i) {
      run.backend.Move(at + glm::vec2(60.0f + static_cast<float>(i % 2), 0.0f), pointer);
      run.backend.Step();
    }
    const glm::vec3 angles = run.Scene().handRoot->LocalEulerAngles();
    run.backend.Release(at, pointer);
    run.backend.Step();
    return angles;
  };
  const glm::vec3 mouse = turned(0);
  const glm::vec3 finger = turned(1);
  EXPECT_NEAR(finger.x, mouse.x, 1e-3f);
  EXPECT_NEAR(finger.y, mouse.y, 1e-3f);
  EXPECT_NE(mouse.y, 0.0f) << "the drag turned the hand";

  test::ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  const int hits = run.Round().HitNum;
  const glm::vec2 at = run.ScreenCentre();
  run.backend.Press(at, 1);
  run.backend.Step();
  run.backend.Move(at + glm::vec2(1.0f, 0.0f), 1);
  run.backend.RunFrames(60);  // the finger rests for a second
  run.backend.Release(at, 1);
  run.backend.RunFrames(10);
  EXPECT_EQ(run.Round().HitNum, hits) << "resting is not drawing: too short to shoot";
  EXPECT_FALSE(run.Scene().validTouch);
}

}  // namespace
