#include "scene/Arrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/UserData.h"
#include "engine/sdl/TargetFaceShader.h"
#include "scene/ArrowRings.h"
#include "targets/ColorSwitch.h"
#include "targets/Gift.h"
#include "targets/Jianba.h"
#include "unit/scene/ArrowStage.h"

namespace {

using tallowfen::Arrow;
using tallowfen::GameConfig;
using tallowfen::MsgDefine;
using tallowfen::UserData;
using test::ExpectNear;
namespace rings = tallowfen::ArrowRings;

TEST(ArrowRings, EachBoundBelongsToTheInnerRing) {
  struct Case {
    float d;
    int ring;
  } cases[] = {{0.0f, 11},     {0.04f, 11},   {0.043f, 11}, {0.0431f, 10}, {0.07f, 10},  {0.0701f, 9},
               {0.1176f, 9},   {0.1715f, 8},  {0.235f, 7},  {0.2951f, 6},  {0.3614f, 5}, {0.4171f, 4},
               {0.4797f, 3},   {0.5403f, 2},  {0.6f, 1},    {0.6005f, 1},  {0.6006f, 0}, {5.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(rings::RingOfDistance(c.d), c.ring) << c.d;
  EXPECT_EQ(rings::RingOf({0.3f, 0.78f + 0.2f, -5.0f}, {0.0f, 0.78f, 9.0f}), 5);  // depth does not count
}

// The face is drawn from the same radii that score, so a ring seen is the ring scored.
TEST(ArrowRings, TheDrawnFaceUsesTheScoringRadii) {
  for (std::size_t i = 0; i < rings::OuterRadius.size(); ++i)
    EXPECT_FLOAT_EQ(engine::sdl::shaders::kTargetFaceRadii[i], rings::OuterRadius[i]) << i;
}

TEST(ArrowRings, APlannedRingIsAlwaysTheRingScored) {
  engine::Random random(7);
  for (int planned : {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}) {
    const int want = planned >= 11 ? 11 : planned;
    for (int i = 0; i < 500; ++i) {
      const float d = rings::DistanceForRing(planned, random);
      ASSERT_EQ(rings::RingOfDistance(d), want) << planned << " at " << d;
      if (planned == 0) {
        ASSERT_LE(d, rings::MissFar);
      }
    }
  }
}

class ArrowTest : public ::testing::Test, public test::ArrowStage {};

// What the player aims at is what the arrow hits: at every distance and all over the face the
// stuck arrow's tip lies on the aim point (and its shaft passes through it), the ring of the aim
// point is scored and the arrow moves with the target from then on.
TEST_F(ArrowTest, TheArrowSticksWhereItWasAimedAndScoresThatRingAtEveryDistance) {
  const glm::vec2 offsets[] = {{0.0f, 0.0f}, {0.05f, 0.02f}, {-0.3f, 0.25f}, {0.41f, -0.39f}, {-0.12f, -0.55f}};
  engine::Node* target = PutTarget("prefab/jianba/jianba_guding_1", 10.0);
  for (double distance : {10.0, 20.0, 35.0, 50.0, 60.0, 70.0}) {
    Round().config.JianBaDistance = distance;
    target->GetComponent<tallowfen::Jianba>()->GetNode()->SetPosition({0.0f, 0.019f, float(distance) - 36.0f});
    backend.Step();
    for (const glm::vec2& off : offsets) {
      const glm::vec3 centre = Centre();
      const glm::vec3 aim = centre + glm::vec3(off, 0.0f);
      Arrow* arrow = MakeArrow();
      const int before = Round().TotalBull;
      ASSERT_TRUE(Fly(&aim)) << distance;
      const int ring = rings::RingOfDistance(glm::length(off));
      EXPECT_TRUE(arrow->Stayed());
      EXPECT_EQ(Round().CurBull, ring) << distance << " " << off.x << "," << off.y;
      EXPECT_EQ(Round().TotalBull - before, std::min(ring, 10));
      const glm::vec3 tip = Tip(arrow);
      EXPECT_LT(glm::length(glm::vec2(tip) - glm::vec2(aim)), 0.01f) << distance;
      EXPECT_LT(glm::length(glm::vec2(AxisThroughFace(arrow, centre.z)) - glm::vec2(aim)), 1e-4f) << distance;
      EXPECT_TRUE(arrow->GetNode()->IsChildOf(target));
      // Seen from where the camera shows the hit, the shaft runs out from the centre: it covers
      // no ring nearer the centre than the one scored.
      {
        engine::Node* cam = Cam();
        const glm::vec3 restPos = cam->Position();
        const glm::quat restRot = cam->Rotation();
        cam->SetPosition(centre + glm::vec3(0.4f, 0.0f, -2.5f));
        cam->SetLocalEulerAngles({-1.5f, -8.0f, 2.0f});
        const auto* lens = cam->GetComponent<engine::Camera>();
        const glm::vec2 screen(1080.0f, 1920.0f);
        const glm::vec2 mid(lens->WorldToScreenPoint(centre, screen));
        const glm::vec2 head(lens->WorldToScreenPoint(tip, screen));
        const glm::vec2 nock(lens->WorldToScreenPoint(tip + arrow->GetNode()->Up() * 0.7f, screen));
        if (glm::length(off) > 0.1f) {
          EXPECT_GT(glm::distance(nock, mid), glm::distance(head, mid)) << distance;
          const float turn = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(nock - head), glm::normalize(head - mid)), -1.0f, 1.0f)));
          EXPECT_LT(turn, 5.0f) << "outwards, not across: " << distance << " " << off.x << "," << off.y;
        }
        cam->SetPosition(restPos);
        cam->SetRotation(restRot);
      }
      // Below the bull's-eye the ring is announced for the HUD.
      if (ring <= 10) {
        EXPECT_EQ(IntsOf(MsgDefine::Msg_HitResult), std::vector<int>{ring});
      }
      ExpectNear(Cam()->Position(), tallowfen::FollowTarget::ShootRestPos, 1e-3f, "camera back");
    }
  }
  EXPECT_EQ(Round().MissNum, 0);
  // Stuck arrows go with the target.
  engine::Node* move = target->GetComponent<tallowfen::Jianba>()->move.Get();
  std::vector<glm::vec3> before;
  const auto arrows = root->GetComponentsInChildren<Arrow>();
  for (Arrow* a : arrows) before.push_back(Tip(a));
  move->SetLocalPosition(move->LocalPosition() + glm::vec3(1.0f, 0.0f, 0.0f));
  for (std::size_t i = 0; i < arrows.size(); ++i) ExpectNear(Tip(arrows[i]), before[i] + glm::vec3(1, 0, 0), 1e-4f);
}

// A shot past the target, a touch outside the rings and a short fall all end as one miss each:
// the camera's miss sequence (or the arrow's own) reports it, the round counts it once, and the
// next shot comes.
TEST_F(ArrowTest, ShotsThatDoNotStickCountAsOneMissEachAndTheRoundGoesOn) {
  PutTarget("prefab/jianba/jianba_guding_1", 30.0);
  struct Case {
    glm::vec2 off;
    bool bowInRange;
    const char* what;
  } cases[] = {{{1.5f, 0.0f}, true, "past the target"},
               {{0.62f, 0.0f}, true, "inside the box, outside the rings"},
               {{0.0f, 0.0f}, false, "bow too weak"}};
  int misses = 0;
  for (const Case& c : cases) {
    Round().BowRangeEnough = c.bowInRange;
    const glm::vec3 aim = Centre() + glm::vec3(c.off, 0.0f);
    Arrow* arrow = MakeArrow();
    ASSERT_TRUE(Fly(&aim)) << c.what;
    ++misses;
    EXPECT_EQ(Round().MissNum, misses) << c.what;
    EXPECT_EQ(Round().CurBull, 0) << c.what;
    EXPECT_EQ(IntsOf(MsgDefine::Msg_HitResult), std::vector<int>{0}) << c.what;
    EXPECT_FALSE(arrow->GetNode()->IsChildOf(scene->jianba.Get())) << c.what;
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << c.what;
    if (!c.bowInRange) {
      EXPECT_LE(Tip(arrow).y, 0.2f);
    }
    ExpectNear(Cam()->Position(), tallowfen::FollowTarget::ShootRestPos, 1e-3f, c.what);
  }
}

TEST_F(ArrowTest, APerfectAimChargeScoresTheBullsEyeWhereverTheAimAndIsUsedUp) {
  PutTarget("prefab/jianba/jianba_guding_1", 25.0);
  UserData::GetInstance().AddMiaozhun();
  ASSERT_TRUE(UserData::GetInstance().HaveMiaozhun());
  const glm::vec3 aim = Centre() + glm::vec3(0.45f, -0.2f, 0.0f);
  Arrow* arrow = MakeArrow();
  ASSERT_TRUE(Fly(&aim));
  EXPECT_EQ(Round().CurBull, 11);
  EXPECT_EQ(Round().BullEye, 1);
  EXPECT_FALSE(UserData::GetInstance().HaveMiaozhun());
  EXPECT_LT(glm::length(glm::vec2(Tip(arrow)) - glm::vec2(Centre())), 1e-4f);
  ExpectNear(-arrow->GetNode()->Up(), {0, 0, 1}, 1e-5f, "points straight in");
  EXPECT_TRUE(IntsOf(MsgDefine::Msg_HitResult).empty());  // the bull's-eye is the round state's to announce
}

// The computer opponent's arrows land in the rings it planned, one shot after the other.
TEST_F(ArrowTest, TheOpponentsArrowsReproduceItsPlannedRings) {
  Round().GameMode = GameConfig::PvpMode;
  Round().pvpConfig.JianBaDistance = 30.0;
  Round().pvpConfig.JianbaMode = 1;
  Round().turn = 2;
  Round().bulls = {12, 10, 7, 0, 3};
  Round().HitNumPlayer1 = 5;
  Round().TotalBullPlayer1 = 0;
  PutTarget("prefab/jianba/jianba_guding_1", 30.0);
  const int want[] = {11, 10, 7, 0, 3};
  for (int k = 0; k < 5; ++k) {
    Round().HitNumPlayer1 -= 1;  // the release books the shot first
    Arrow* arrow = MakeArrow();
    ASSERT_TRUE(Fly(nullptr)) << k;
    EXPECT_EQ(Round().CurBullPlayer1, want[k]) << k;
    EXPECT_EQ(arrow->Shooter(), tallowfen::ShotScene::OpponentSide);
    EXPECT_EQ(arrow->GetNode()->IsChildOf(scene->jianba.Get()), want[k] != 0) << k;
    // The camera comes back facing whoever shoots next: the player.
    EXPECT_EQ(scene->shown.back(), tallowfen::ShotScene::PlayerSide);
  }
  EXPECT_EQ(Round().TotalBullPlayer1, 12 + 10 + 7 + 0 + 3);
}

// A box of the colour on show is worth 5, another 2; ten times as much on the first bonus play
// of the calendar day (a year-old record of the same day of the year is not today).
TEST_F(ArrowTest, GiftBoxesScoreByColourAndTheFirstPlayOfTheDayCountsTenfold) {
  Round().config.id = 5;
  Round().config.Chapter = 1;
  ASSERT_TRUE(Round().IsSpLevel());
  engine::Node* rack = PutTarget("prefab/jianba/jiazi", 20.0);
  backend.Step();
  tallowfen::ColorSwitch::curColor() = tallowfen::Gift::Red;
  auto boxOf = [&](int colour) -> tallowfen::Gift* {
    for (auto* g : rack->GetComponentsInChildren<tallowfen::Gift>())
      if (g->score == colour && !g->isDie) return g;
    return nullptr;
  };
  engine::LocalDateTime now = UserData::Now();
  engine::LocalDateTime lastYear = now;
  lastYear.year -= 1;
  struct Case {
    int colour;
    std::optional<std::string> lastTime;
    int id;
    int points;
  } cases[] = {{tallowfen::Gift::Red, std::nullopt, -1, 50},
               {tallowfen::Gift::Yellow, std::string(), 5, 20},
               {tallowfen::Gift::Blue, UserData::ConvertDateTimeString(lastYear), 5, 20},
               {tallowfen::Gift::Red, UserData::ConvertDateTimeString(now), 5, 5},
               {tallowfen::Gift::Yellow, UserData::ConvertDateTimeString(now), 5, 2}};
  int total = 0;
  for (const Case& c : cases) {
    Round().data.id = c.id;
    Round().data.lastTime = c.lastTime;
    tallowfen::Gift* box = boxOf(c.colour);
    ASSERT_NE(box, nullptr);
    const glm::vec3 aim(box->GetNode()->Position().x, box->GetNode()->Position().y, Centre().z);
    MakeArrow();
    ASSERT_TRUE(Fly(&aim));
    total += c.points;
    EXPECT_EQ(IntsOf(MsgDefine::Msg_HitResult), std::vector<int>{-c.points});
    EXPECT_EQ(Round().CurBull, c.points);
    EXPECT_TRUE(box->isDie);
    EXPECT_TRUE(Saw(MsgDefine::Msg_ShowBoxEff));
  }
  EXPECT_EQ(Round().TotalBull, total);
  EXPECT_EQ(Round().red, 2);
  EXPECT_EQ(Round().yellow, 2);
  EXPECT_EQ(Round().blue, 1);
  EXPECT_EQ(Round().MissNum, 0);
}

}  // namespace
