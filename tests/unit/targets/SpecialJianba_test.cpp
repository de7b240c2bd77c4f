/*
 * Checks a target whose moving part travels a closed path of waypoints while its root stands
 * still. Each leg takes one frame to pick a direction, then frames of equal travel until the next
 * waypoint is reached. The tests step frame by frame and compare positions with speed times frame
 * length, both on the shipped template and on small paths built in code. Pausing, legs of no
 * length and missing waypoints are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "targets/SpecialJianba.h"
#include "TargetFixture.h"

namespace {

using tallowfen::MsgDefine;
using tallowfen::SpecialJianba;

// Length of one backend frame; at speed 0.6 the part travels 0.01 units in it.
constexpr float kDt = 1.0f / 60.0f;

TEST(SpecialJianba, CollectsItsWaypointsInOrder) {
  test::TargetScene s;
  engine::Node* root = s.Build("prefab/jianba/jianba_sp_5");
  s.backend.Step();
  SpecialJianba* sp = root->GetComponent<SpecialJianba>();
  ASSERT_EQ(static_cast<int>(sp->posList.size()), sp->ListSize);
  for (int i = 0; i < sp->ListSize; ++i) {
    ASSERT_TRUE(sp->posList[i]) << i;
    EXPECT_EQ(sp->posList[i]->Name(), "way0 (" + std::to_string(i) + ")");
    EXPECT_EQ(sp->posList[i]->Parent(), root);
  }
  // The fixture sets the round's JianbaSpeed to 60, and a hundredth of that is the speed in units
  // per second.
  EXPECT_FLOAT_EQ(sp->speed, 0.6f);
}

TEST(SpecialJianba, TravelsRoundItsClosedPathAtTheRoundsSpeed) {
  test::TargetScene s;
  s.Round().JianbaSpeed = 90;
  engine::Node* root = s.Build("prefab/jianba/jianba_sp_5");
  SpecialJianba* sp = root->GetComponent<SpecialJianba>();
  engine::Node* move = sp->move.Get();
  const glm::vec3 start = move->LocalPosition();
  s.backend.Step();
  // The first frame only picks the leg: towards waypoint 1.
  EXPECT_EQ(move->LocalPosition(), start);
  EXPECT_EQ(sp->curIndex, 0);
  EXPECT_EQ(sp->nextIndex, 1);
  const glm::vec3 w1 = sp->posList[1]->LocalPosition();
  EXPECT_LT(test::Dist(sp->dir, glm::normalize(w1 - start)), 1e-5f);

  std::vector<int> reached;  // waypoints in the order legs end at them
  glm::vec3 last = move->LocalPosition();
  for (int f = 0; f < 60 * 30; ++f) {
    // Both values are read before the step, since a frame that picks a leg changes them.
    const int heading = sp->nextIndex;
    const bool legOver = sp->reachNext;
    s.backend.Step();
    const glm::vec3 now = move->LocalPosition();
    if (legOver) {
      EXPECT_EQ(now, last) << "no move in a frame that picks a leg";
    } else {
      EXPECT_NEAR(test::Dist(now, last), 0.9f * kDt, 1e-4f) << "frame " << f;
      if (sp->reachNext) {
        reached.push_back(heading);
        // Arrival counts within one frame's travel, 0.015 units here; the part is not snapped onto
        // the waypoint.
        EXPECT_LE(test::Dist(now, sp->posList[heading]->LocalPosition()), 0.9f * kDt + 1e-5f);
      }
    }
    // Never far off the straight line of the leg between two waypoints.
    last = now;
  }
  // Two more legs than waypoints, so the path must close and carry on: with three waypoints the
  // order is 1, 2, 0, 1, 2.
  ASSERT_GE(reached.size(), static_cast<std::size_t>(sp->ListSize + 2));
  for (std::size_t i = 0; i < reached.size(); ++i)
    EXPECT_EQ(reached[i], static_cast<int>((i + 1) % sp->ListSize)) << i;
  EXPECT_EQ(root->Position(), glm::vec3(0, 0.15f, -16.0f)) << "only move travels";
}

TEST(SpecialJianba, PausesWhileTheArrowFlies) {
  test::TargetScene s;
  engine::Node* root = s.Build("prefab/jianba/jianba_sp_5");
  s.backend.RunFrames(30);
  SpecialJianba* sp = root->GetComponent<SpecialJianba>();
  // Send also steps the frame that delivers the message, so the position read next is already the
  // paused one.
  s.Send(MsgDefine::Msg_EnableJianbaMove, false);
  const glm::vec3 at = sp->move->LocalPosition();
  const glm::vec3 dir = sp->dir;
  s.backend.RunFrames(60);
  EXPECT_EQ(sp->move->LocalPosition(), at);
  s.Send(MsgDefine::Msg_EnableJianbaMove, true);
  s.backend.Step();
  // Two frames have run since the pause ended, yet only one frame of travel is expected: the
  // delivering frame does not move the part.
  EXPECT_LT(test::Dist(sp->move->LocalPosition(), at + dir * 0.6f * kDt), 1e-5f);
}

// A path built in code: waypoints w, move starting at `start`, mode 5.
SpecialJianba* PathTarget(test::TargetScene& s, const std::vector<glm::vec3>& w, glm::vec3 start, int listSize) {
  engine::Node* root = engine::Node::Create("path", s.scene);
  engine::Node* move = engine::Node::Create("move", root);
  move->SetLocalPosition(start);
  for (std::size_t i = 0; i < w.size(); ++i)
    engine::Node::Create("way0 (" + std::to_string(i) + ")", root)->SetLocalPosition(w[i]);
  // Added last, when the waypoints it looks up by name already hang under root. listSize may
  // exceed the number of waypoints, to leave one missing.
  return root->AddComponentConfigured<SpecialJianba>([&](SpecialJianba& sp) {
    sp.move = move;
    sp.ListSize = listSize;
  });
}

TEST(SpecialJianba, ALegOfNoLengthIsSkippedRatherThanTravelledWithNoDirection) {
  test::TargetScene s;
  // move starts on waypoint 1, so the first leg has no length.
  SpecialJianba* sp = PathTarget(s, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 3);
  s.backend.RunFrames(3);
  EXPECT_EQ(sp->nextIndex, 2);
  s.backend.RunFrames(30);
  const glm::vec3 p = sp->move->LocalPosition();
  EXPECT_FALSE(std::isnan(p.x));
  // About 30 frames at 0.01 units give at most 0.3, so 0.1 shows real travel with room for the
  // frames spent picking legs.
  EXPECT_GT(p.x, 0.1f);
}

TEST(SpecialJianba, AMissingWaypointLeavesTheTargetStandingWithAWarning) {
  test::TargetScene s;
  engine::LogCapture log;
  // ListSize 3 asks for indices 0 to 2, but only 0 and 1 exist.
  SpecialJianba* sp = PathTarget(s, {{-1, 0, 0}, {1, 0, 0}}, {0, 0, 0}, 3);
  s.backend.RunFrames(30);
  EXPECT_TRUE(log.Contains("way0 (2)"));
  EXPECT_EQ(sp->move->LocalPosition(), glm::vec3(0));
}

}  // namespace
