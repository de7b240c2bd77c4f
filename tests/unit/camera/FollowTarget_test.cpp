#include "camera/FollowTarget.h"

#include <gtest/gtest.h>

#include "camera/Aroud.h"
#include "unit/camera/ShotStage.h"

namespace {

using tallowfen::FollowTarget;
using tallowfen::MsgDefine;
using test::ExpectNear;

class FollowTargetTest : public ::testing::Test, public test::ShotStage {};

// Wherever the chased node goes, the camera stays inside its box and at least one unit in front
// of the target; a very long frame jumps straight to the clamped place.
TEST_F(FollowTargetTest, TheChaseStaysInsideItsBoundsAndALongFrameJumpsToTheClampedPlace) {
  PutCentre({0.0f, 0.78f, -6.0f});
  engine::Node* arrow = engine::Node::Create("arrow", root);
  follow->SetTarget(arrow);
  follow->offset = {0.0f, 0.1f, -0.34f};
  follow->smoothing = 1e6f;  // smoothing × frame time ≥ 1
  struct Case {
    glm::vec3 arrow;
    glm::vec3 camera;
  } cases[] = {
      {{0.5f, 1.0f, -20.0f}, {0.5f, 1.1f, -20.34f}},   // inside: exactly behind the arrow
      {{9.0f, 1.0f, -20.0f}, {2.9f, 1.1f, -20.34f}},   // far right
      {{-9.0f, 1.0f, -20.0f}, {-2.9f, 1.1f, -20.34f}}, // far left
      {{0.0f, -3.0f, -20.0f}, {0.0f, 0.5f, -20.34f}},  // under the ground
      {{0.0f, 9.0f, -20.0f}, {0.0f, 4.0f, -20.34f}},   // high up
      {{0.0f, 1.0f, -60.0f}, {0.0f, 1.1f, -40.0f}},    // behind the shooter
      {{0.0f, 1.0f, 5.0f}, {0.0f, 1.1f, -7.0f}},       // past the target
  };
  follow->StartFollow();
  for (const Case& c : cases) {
    arrow->SetPosition(c.arrow);
    backend.Step();
    ExpectNear(Cam()->Position(), c.camera, 1e-4f, "jump");
  }
  // With ordinary smoothing the camera closes in by smoothing × frame time per frame.
  follow->smoothing = 14.0f;
  arrow->SetPosition({0.0f, 1.0f, -20.0f});
  const glm::vec3 before = Cam()->Position();
  backend.Step();
  const float t = 14.0f * rt.GetTime().DeltaTime();
  ExpectNear(Cam()->Position(), before + (glm::vec3(0.0f, 1.1f, -20.34f) - before) * t, 1e-4f, "smooth");
}

TEST_F(FollowTargetTest, AChaseWhoseTargetIsGoneDoesNothing) {
  PutCentre({0.0f, 0.78f, -6.0f});
  engine::Node* arrow = engine::Node::Create("arrow", root);
  follow->SetTarget(arrow);
  follow->follow = true;
  engine::Destroy(arrow);
  backend.Step();
  rt.GetTime().SetTimeScale(0.6f);
  Cam()->SetPosition({0.0f, 1.0f, -10.0f});  // past the line where slow motion ends
  backend.RunFrames(10);
  ExpectNear(Cam()->Position(), {0.0f, 1.0f, -10.0f}, 1e-6f);
  EXPECT_FLOAT_EQ(TimeScale(), 0.6f);
}

// The flight starts in slow motion; normal speed comes back once the camera is 8 units past the
// shooting line, and with the bow out of range the time scale is left alone.
TEST_F(FollowTargetTest, SlowMotionOfAChaseEndsPastTheShootingLineOnlyWithTheBowInRange) {
  for (bool inRange : {true, false}) {
    Round().BowRangeEnough = inRange;
    PutCentre({0.0f, 0.78f, 14.0f});
    engine::Node* arrow = engine::Node::Create("arrow", root);
    arrow->SetPosition({0.0f, 1.4f, -34.0f});
    follow->SetTarget(arrow);
    follow->Mode = 1;
    follow->offset = {0.0f, 0.1f, -0.34f};
    follow->smoothing = 14.0f;
    Cam()->SetPosition({0.0f, 1.5f, -33.0f});
    follow->StartFollow();
    EXPECT_FLOAT_EQ(TimeScale(), inRange ? 0.6f : 0.1f);
    float zWhenNormal = 0.0f;
    for (int i = 0; i < 2000 && zWhenNormal == 0.0f; ++i) {
      arrow->SetPosition(arrow->Position() + glm::vec3(0.0f, 0.0f, 13.0f * rt.GetTime().DeltaTime()));
      backend.Step();
      if (TimeScale() == 1.0f) zWhenNormal = Cam()->Position().z;
      if (arrow->Position().z > 14.0f) break;
    }
    if (inRange) {
      EXPECT_GE(zWhenNormal, -28.0f);
      EXPECT_LT(zWhenNormal, -27.5f);
      backend.RunSeconds(1.4);
      EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    } else {
      EXPECT_EQ(zWhenNormal, 0.0f);
      EXPECT_FLOAT_EQ(TimeScale(), 0.1f);
    }
    follow->StopFollow();
    rt.GetTime().SetTimeScale(1.0f);
    engine::Destroy(arrow);
    backend.Step();
  }
}

// The close-up: 0.4 sinking to 0.005 in about 1.5 s of real time, back up to 0.9 in about 1.7 s,
// then the wide view and the chase.
TEST_F(FollowTargetTest, TheCloseUpRampsTheTimeScaleDownAndUpThenChases) {
  PutCentre({0.0f, 0.78f, 14.0f});
  engine::Node* arrow = engine::Node::Create("arrow", root);
  arrow->SetPosition({0.0f, 1.4f, -34.0f});
  Cam()->SetPosition({0.18f, 1.4f, -31.5f});
  follow->Mode = 2;
  const float nearPlane = camera->nearClipPlane;
  follow->Look(arrow);
  EXPECT_FLOAT_EQ(TimeScale(), 0.4f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 44.0f);
  double lowest = 1.0, atLowest = 0.0, atTop = 0.0;
  const double start = rt.GetTime().RealTime();
  while (rt.GetTime().RealTime() - start < 6.0 && atTop == 0.0) {
    backend.Step();
    const double now = rt.GetTime().RealTime() - start;
    if (TimeScale() < lowest) {
      lowest = TimeScale();
      atLowest = now;
    }
    if (!follow->look) atTop = now;
    // While looking, the camera faces the middle of the arrow's shaft (up from the tip), close
    // enough to see it go by.
    if (follow->look) {
      const glm::vec3 want = glm::normalize(arrow->Position() + arrow->Up() * 0.35f - Cam()->Position());
      ExpectNear(Cam()->Forward(), want, 1e-3f, "facing");
      EXPECT_LE(camera->nearClipPlane, 0.05f);
    }
  }
  EXPECT_FLOAT_EQ(static_cast<float>(lowest), 0.005f);
  EXPECT_NEAR(atLowest, 1.5, 0.15);
  EXPECT_NEAR(atTop - atLowest, 1.7, 0.15);
  EXPECT_FLOAT_EQ(TimeScale(), 0.9f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_TRUE(follow->follow);
  EXPECT_NEAR(follow->offset.x, 0.18f, 1e-6f);
  EXPECT_NEAR(follow->offset.z, -0.34f, 1e-6f);
  // Another part setting normal speed stops the ramp: the look stays as it was.
  follow->Look(arrow);
  rt.GetTime().SetTimeScale(1.0f);
  backend.RunFrames(30);
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(follow->look);
  // The shot over, the camera has its own near plane back.
  follow->StopLook();
  EXPECT_FLOAT_EQ(camera->nearClipPlane, nearPlane);
}

// The miss sequence reports the miss at 1.8 s, brings the next shooter's hand at 2.5 s and is
// ready at 2.9 s, back at the shooting position; a miss on the player's PVP turn faces the
// opponent.
TEST_F(FollowTargetTest, TheMissSequenceReportsTheMissAndComesBackReady) {
  struct Case {
    int mode;
    int turn;
    int handShown;
    float yaw;
  } cases[] = {{1, 1, tallowfen::ShotScene::PlayerSide, 0.0f},
               {2, 1, tallowfen::ShotScene::OpponentSide, 320.0f},
               {2, 2, tallowfen::ShotScene::PlayerSide, 0.0f}};
  for (const Case& c : cases) {
    Round().GameMode = c.mode;
    Round().turn = c.turn;
    PutCentre({0.0f, 0.78f, 4.0f});
    scene->shown.clear();
    scene->hero->SetActive(true);
    watch.Take();
    follow->follow = true;
    follow->StopAndMove();
    EXPECT_FALSE(follow->follow);
    const double start = rt.GetTime().GameTime();
    const int frames = FramesUntil(MsgDefine::Msg_Ready);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(rt.GetTime().GameTime() - start, 2.9, 0.05);
    EXPECT_EQ(IntsOf(MsgDefine::Msg_HitResult), std::vector<int>{0});
    EXPECT_TRUE(Saw(MsgDefine::Msg_JianbaDown));
    EXPECT_EQ(scene->shown, std::vector<int>{c.handShown});
    EXPECT_FALSE(scene->hero->ActiveSelf());
    ExpectNear(Cam()->Position(), FollowTarget::ShootRestPos, 1e-3f, "rest");
    EXPECT_NEAR(Cam()->EulerAngles().y, c.yaw, 0.05f);
  }
}

TEST_F(FollowTargetTest, ResetsPutTheCameraBackFacingTheShooterWhoIsNext) {
  Cam()->SetPosition({2.0f, 3.0f, -10.0f});
  Cam()->SetEulerAngles({10.0f, 20.0f, 5.0f});
  follow->ResetPos();
  ExpectNear(Cam()->Position(), FollowTarget::ShootRestPos, 1e-6f);
  ExpectNear(Cam()->EulerAngles(), {0, 0, 0}, 1e-4f);
  follow->ResetPosPVP();
  EXPECT_NEAR(Cam()->LocalEulerAngles().y, 320.0f, 1e-3f);
}

TEST_F(FollowTargetTest, TheSightCameraTurnsFiveDegreesASecondOnlyWhenOn) {
  engine::Node* sight = engine::Node::Create("SightCamera", root);
  sight->SetLocalEulerAngles({12.0f, 30.0f, 3.0f});
  auto* around = sight->AddComponent<tallowfen::Aroud>();
  backend.RunSeconds(1.0);
  EXPECT_NEAR(sight->LocalEulerAngles().y, 30.0f, 1e-4f);
  around->EnableAround(true);
  backend.RunSeconds(2.0);
  EXPECT_NEAR(sight->LocalEulerAngles().y, 40.0f, 0.1f);
  EXPECT_NEAR(sight->LocalEulerAngles().x, 12.0f, 1e-3f);
  EXPECT_NEAR(sight->LocalEulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
