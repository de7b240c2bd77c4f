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

}  // namespace
