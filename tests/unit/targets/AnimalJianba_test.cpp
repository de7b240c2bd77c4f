/*
 * Tests where an animal target is placed, how it falls when hit and how a replacement rises. Each
 * scene is built from a seed and a template, then stepped frame by frame while the tests read the
 * root's position and tilt. A down message starts the fall, which ends with the animal, its wall
 * and its message handler gone, while SetPullDown lays the animal flat and starts the rise.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "targets/AnimalJianba.h"
#include "TargetFixture.h"

namespace {

using tallowfen::AnimalJianba;
using tallowfen::GameConfig;
using tallowfen::MsgDefine;

// Maps an angle of 0 to 360 onto -180 to 180, so a slight backward tilt of 350 reads as -10 and
// differences between frames stay small.
float TiltX(const engine::Node* n) {
  const float x = n->LocalEulerAngles().x;
  return x > 180.0f ? x - 360.0f : x;
}

TEST(AnimalJianba, StandsAtTheDistanceSteppedAsideByUpToOneAndAHalf) {
  for (int mode : {GameConfig::SingleMode, GameConfig::PvpMode}) {
    std::set<int> offsets;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      test::TargetScene s(seed);
      auto& round = s.Round();
      round.GameMode = mode;
      round.config.JianBaX = 0.4;
      round.config.JianBaDistance = 30.0;
      round.pvpConfig.JianBaDistance = 40.0;
      // The remainder cycles through templates 1 to 5: seed 4 gives 5 and seed 5 gives 1.
      engine::Node* root = s.Build("prefab/jianba/jianba_anim_" + std::to_string(1 + seed % 5));
      s.backend.Step();
      const glm::vec3 p = root->Position();
      // A PVP round is centred on 0 although JianBaX is set to 0.4 here as well; only the single
      // mode uses that value.
      const float base = mode == GameConfig::PvpMode ? 0.0f : 0.4f;
      EXPECT_LE(std::abs(p.x - base), 1.5f + 1e-5f);
      EXPECT_FLOAT_EQ(p.y, 0.15f);
      // Depth is the configured distance less 36: 40 gives 4 in PVP and 30 gives -6 otherwise.
      // Different distances in the two configurations show which one was read.
      EXPECT_FLOAT_EQ(p.z, mode == GameConfig::PvpMode ? 4.0f : -6.0f);
      // Offsets are compared in whole tenths, so tiny float differences do not count as separate
      // draws.
      offsets.insert(static_cast<int>(std::lround((p.x - base) * 10)));
      AnimalJianba* a = root->GetComponent<AnimalJianba>();
      ASSERT_TRUE(a->wall);
      EXPECT_LT(test::Dist(a->wall->Position(), glm::vec3(0, 0, p.z)), 1e-4f) << "the wall ignores the step aside";
      EXPECT_EQ(round.JianBaCenter.Get(), a->center.Get());
      EXPECT_FALSE(a->up) << "an upright animal has nothing to rise";
    }
    EXPECT_GE(offsets.size(), 8u) << "the step aside is drawn anew for every animal";
  }
}

TEST(AnimalJianba, TheSameSeedPlacesTheSameWay) {
  float first[2];
  for (float& x : first) {
    test::TargetScene s(9);
    engine::Node* root = s.Build("prefab/jianba/jianba_anim_1");
    s.backend.Step();
    x = root->Position().x;
  }
  // Exact equality is intended: both scenes start from seed 9 and must draw the same step aside.
  EXPECT_EQ(first[0], first[1]);
}

TEST(AnimalJianba, FallsFlatInAQuarterSecondAndGoesWithItsWallAndHandlers) {
  test::TargetScene s;
  engine::Node* root = s.Build("prefab/jianba/jianba_anim_3");
  s.backend.RunFrames(5);
  AnimalJianba* a = root->GetComponent<AnimalJianba>();
  // Handles turn empty when their node is destroyed, which a raw pointer such as root cannot show.
  engine::Handle<engine::Node> self = root;
  engine::Handle<engine::Node> wall = a->wall;
  // An arrow stuck in the body goes down with it.
  engine::Node* arrow = engine::Node::Create("arrow");
  arrow->SetParent(a->center->Parent());
  engine::Handle<engine::Node> stuck = arrow;

  s.Send(MsgDefine::Msg_JianbaDown);  // the fall starts the frame after delivery
  ASSERT_TRUE(a->down);
  float last = TiltX(root);
  int frames = 0;
  while (self && frames < 40) {
    s.backend.Step();
    ++frames;
    // On the last frame the animal is destroyed inside Step, so this check must come before root
    // is read again.
    if (!self) break;
    const float x = TiltX(root);
    EXPECT_NEAR(x - last, 6.0f, 1e-2f) << "frame " << frames;
    EXPECT_LT(x, 90.0f);
    EXPECT_TRUE(wall) << "the wall stands until the animal lies flat";
    last = x;
  }
  EXPECT_EQ(frames, 15) << "90 degrees at 360 a second, 60 frames a second";
  EXPECT_FALSE(self);
  EXPECT_FALSE(wall);
  EXPECT_FALSE(stuck);
  // A handler left behind would be called for an animal that no longer exists.
  EXPECT_FALSE(s.Subscribed(MsgDefine::Msg_JianbaDown));
}

TEST(AnimalJianba, AReplacementLaidFlatRisesToExactlyUpright) {
  test::TargetScene s;
  engine::Node* root = s.Build("prefab/jianba/jianba_anim_5");
  AnimalJianba* a = root->GetComponent<AnimalJianba>();
  a->SetPullDown();
  EXPECT_NEAR(TiltX(root), 90.0f, 1e-3f);
  int frames = 0;
  do {
    s.backend.Step();
    ++frames;
    // The rising flag must hold through frame 14 and may drop only on frame 15, when 15 steps of 6
    // degrees make up the 90.
    EXPECT_TRUE(a->up || frames == 15) << frames;
  } while (a->up && frames < 40);
  EXPECT_EQ(frames, 15);
  // Compared without tolerance, so the rise has to end on the identity rotation itself and not on
  // a sum of steps close to it.
  EXPECT_EQ(root->LocalRotation(), glm::quat(1, 0, 0, 0));
  s.backend.RunFrames(10);
  EXPECT_EQ(root->LocalRotation(), glm::quat(1, 0, 0, 0)) << "it stays up";
}

TEST(AnimalJianba, ARisingAnimalHitAgainFallsBackFromWhereItIs) {
  test::TargetScene s;
  engine::Node* root = s.Build("prefab/jianba/jianba_anim_2");
  root->GetComponent<AnimalJianba>()->SetPullDown();
  engine::Handle<engine::Node> self = root;
  s.backend.RunFrames(4);  // risen by 24 of the 90 degrees
  s.Send(MsgDefine::Msg_JianbaDown);
  EXPECT_TRUE(self);
  // A fall from upright takes 15 frames, so being gone within 10 shows that it began from the
  // half-risen tilt.
  s.backend.RunFrames(10);
  EXPECT_FALSE(self);
}

}  // namespace
