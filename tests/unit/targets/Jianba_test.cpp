/*
 * Runs built targets through frames and messages and checks where they stand, how they slide,
 * flash and sound, and what they leave behind. A TargetScene holds the runtime, the backend and
 * the round; a test sets the round's values first, builds a target, steps, and then sends messages
 * as the round would. The target puts its own center into the round as JianBaCenter, and the
 * flashes are looked up from there. Many tests repeat the same steps over several prefabs, because
 * different components must answer the same messages alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/SoundManager.h"
#include "targets/AnimalJianba.h"
#include "targets/Jianba.h"
#include "targets/SpecialJianba.h"
#include "TargetFixture.h"

namespace {

using tallowfen::GameConfig;
using tallowfen::Jianba;
using tallowfen::MsgDefine;

// The slide tests expect this to be the backend's frame time; with another step their distances
// per frame would no longer match.
constexpr float kDt = 1.0f / 60.0f;

TEST(Jianba, StandsAtTheDistanceWithItsWallAndIsTheRoundsCentre) {
  struct Case {
    const char* path;
    int mode;        // GameMode
    double distance, x;
    glm::vec3 expected;
  };
  // In single mode z is the distance less 36, so 20 gives -16 and 31.5 gives -4.5. A duel gives
  // the same z for the same distance, so 48 gives 12, but x stays 0. The height y belongs to the
  // prefab and does not depend on the mode.
  const Case cases[] = {
      {"prefab/jianba/jianba_guding_1", GameConfig::SingleMode, 20.0, -0.5, {-0.5f, 0.019f, -16.0f}},
      {"prefab/jianba/xueren", GameConfig::SingleMode, 31.5, 0.25, {0.25f, 0.019f, -4.5f}},
      {"prefab/jianba/jianba_yidong_1", GameConfig::SingleMode, 44.0, 0.5, {0.5f, 0.01f, 8.0f}},
      // A duel uses the stage's distance and no sideways offset.
      {"prefab/jianba/jianba_guding_1", GameConfig::PvpMode, 18.0, 0.7, {0.0f, 0.019f, -18.0f}},
      {"prefab/jianba/jianba_yidong_1", GameConfig::PvpMode, 48.0, 0.7, {0.0f, 0.01f, 12.0f}},
      {"prefab/jianba/jianba_sp_5", GameConfig::SingleMode, 45.0, -0.25, {-0.25f, 0.15f, 9.0f}},
      {"prefab/jianba/jianba_sp_5", GameConfig::PvpMode, 45.0, -0.25, {0.0f, 0.15f, 9.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(c.mode));
    test::TargetScene s;
    auto& round = s.Round();
    round.GameMode = c.mode;
    round.config.JianBaX = c.x;
    (c.mode == GameConfig::PvpMode ? round.pvpConfig.JianBaDistance : round.config.JianBaDistance) = c.distance;
    // A target that read this distance in a duel would stand at z = 63 and fail the check.
    round.config.JianBaDistance = c.mode == GameConfig::PvpMode ? 99.0 : c.distance;  // not the duel's
    engine::Node* root = s.Build(c.path);
    s.backend.Step();
    EXPECT_LT(test::Dist(root->Position(), c.expected), 1e-4f) << root->Position().x << " " << root->Position().z;
    engine::Node* wall = nullptr;
    engine::Node* center = nullptr;
    // The comma makes both assignments belong to the if. A root with neither component leaves wall
    // null, and the assertion below stops the test.
    if (auto* j = root->GetComponent<Jianba>()) wall = j->wall.Get(), center = j->center.Get();
    if (auto* sp = root->GetComponent<tallowfen::SpecialJianba>()) wall = sp->wall.Get(), center = sp->center.Get();
    ASSERT_NE(wall, nullptr);
    // The wall shares only the target's z: it stays in the middle and on the ground even when the
    // target is set to one side.
    EXPECT_LT(test::Dist(wall->Position(), glm::vec3(0, 0, c.expected.z)), 1e-4f);
    EXPECT_EQ(round.JianBaCenter.Get(), center);
  }
}

TEST(Jianba, SlidesAtTheRoundsSpeedBetweenItsTurnsWhileRootAndWallStayPut) {
  test::TargetScene s;
  s.Round().JianbaSpeed = 120;  // 1.2 units per second
  engine::Node* root = s.Build("prefab/jianba/jianba_yidong_1");
  s.backend.Step();
  Jianba* j = root->GetComponent<Jianba>();
  EXPECT_FLOAT_EQ(j->speed, 1.2f);
  EXPECT_TRUE(j->yidong);
  engine::Node* move = j->move.Get();
  const glm::vec3 rootAt = root->Position();
  const glm::vec3 wallAt = j->wall->Position();
  // The first frame already moved it, towards -x.
  EXPECT_NEAR(move->LocalPosition().x, -1.2f * kDt, 1e-5f);

  float lo = 0, hi = 0, last = move->LocalPosition().x;
  std::vector<int> turns;  // the direction after each change
  // Starts as -1 because the first frame has already moved towards -x; otherwise that heading
  // would be counted as a turn.
  int heading = -1;
  // Ten seconds at 1.2 units per second are 12 units: 2.17 to the first turn, then 4.34 between
  // turns. The turns fall near 1.8, 5.4 and 9.0 s, just enough for the three asked for below.
  for (int f = 0; f < 60 * 10; ++f) {
    s.backend.Step();
    const float x = move->LocalPosition().x;
    // Holds in the frames of a turn as well: the target neither pauses nor is set back to the
    // turning point, so it may overshoot by one step of 0.02.
    EXPECT_NEAR(std::abs(x - last), 1.2f * kDt, 1e-4f) << "frame " << f;
    const int now = x > last ? 1 : -1;
    if (now != heading) turns.push_back(now);
    heading = now;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    last = x;
  }
  // One frame's step past the turning point at most.
  EXPECT_GT(lo, -2.17f - 1.2f * kDt - 1e-4f);
  // It must also really reach the turn, so together with the bound above the lowest x lies between
  // about -2.19 and -2.17.
  EXPECT_LT(lo, -2.17f + 1e-4f);
  EXPECT_GT(hi, 2.17f - 1e-4f);
  EXPECT_LT(hi, 2.17f + 1.2f * kDt + 1e-4f);
  EXPECT_GE(turns.size(), 3u);
  EXPECT_EQ(turns.front(), 1);
  EXPECT_LT(test::Dist(root->Position(), rootAt), 1e-6f);
  EXPECT_LT(test::Dist(j->wall->Position(), wallAt), 1e-6f);
}

TEST(Jianba, StandsStillWhileTheArrowFliesAndGoesOnTheSameWayAfterwards) {
  test::TargetScene s;
  engine::Node* root = s.Build("prefab/jianba/jianba_yidong_1");
  s.backend.RunFrames(20);
  Jianba* j = root->GetComponent<Jianba>();
  engine::Node* move = j->move.Get();
  s.Send(MsgDefine::Msg_EnableJianbaMove, false);
  // Read after the message has been sent, so a last bit of movement before the stop does not
  // count.
  const float stopped = move->LocalPosition().x;
  s.backend.RunFrames(30);
  EXPECT_FALSE(j->yidong);
  EXPECT_FLOAT_EQ(move->LocalPosition().x, stopped);
  s.Send(MsgDefine::Msg_EnableJianbaMove, true);
  s.backend.Step();
  EXPECT_LT(move->LocalPosition().x, stopped);  // still heading for -x
  EXPECT_EQ(j->dir, -1);
}

TEST(Jianba, StartingBeyondTheTurnTurnsOnTheFirstFrame) {
  for (float start : {-2.5f, 2.5f}) {
    test::TargetScene s;
    engine::Node* root = s.Build("prefab/jianba/jianba_yidong_1");
    Jianba* j = root->GetComponent<Jianba>();
    // Heads outwards from a point already past 2.17, so the first frame has to turn it and move it
    // back inwards at once. This is set before a frame has run.
    j->dir = start > 0 ? 1 : -1;
    j->move->SetLocalPosition({start, 0, 0});
    s.backend.Step();
    EXPECT_EQ(j->dir, start > 0 ? -1 : 1) << start;
    EXPECT_LT(std::abs(j->move->LocalPosition().x), std::abs(start)) << start;
  }
}

TEST(Jianba, FixedTargetsNeverMove) {
  for (const char* path : {"prefab/jianba/jianba_guding_1", "prefab/jianba/xueren"}) {
    test::TargetScene s;
    engine::Node* root = s.Build(path);
    s.backend.Step();
    Jianba* j = root->GetComponent<Jianba>();
    const glm::vec3 at = j->move->Position();
    // Permission to move must not start a fixed target; the mode decides that, not the message.
    s.Send(MsgDefine::Msg_EnableJianbaMove, true);
    s.backend.RunFrames(120);
    EXPECT_LT(test::Dist(j->move->Position(), at), 1e-6f) << path;
  }
}

// The flash children lit right now, by ring.
std::vector<int> Lit(engine::Node* shan) {
  std::vector<int> lit;
  for (int ring = 1; ring <= 11; ++ring)
    if (shan->Find("shan_" + std::to_string(ring))->ActiveSelf()) lit.push_back(ring);
  return lit;
}

TEST(Jianba, TheRingHitFlashesForNineTenthsOfARealSecond) {
  for (const char* path : {"prefab/jianba/jianba_guding_1", "prefab/jianba/jianba_anim_2", "prefab/jianba/jianba_sp_5"}) {
    SCOPED_TRACE(path);
    test::TargetScene s;
    s.Build(path);
    s.backend.Step();
    engine::Node* shan = s.Round().JianBaCenter->Find("shan");
    s.rt.GetTime().SetTimeScale(0.2f);  // the arrow camera's slow motion does not stretch it
    s.Send(MsgDefine::Msg_JianbaBlink, 7);
    EXPECT_EQ(Lit(shan), std::vector<int>{7});
    // At a scale of 0.2 these 0.85 s are only 0.17 s of game time. A flash timed in game time
    // would last 4.5 real seconds and still be lit at the next check.
    s.backend.RunSeconds(0.85);
    EXPECT_EQ(Lit(shan), std::vector<int>{7});
    s.backend.RunSeconds(0.1);
    EXPECT_TRUE(Lit(shan).empty());
    s.Send(MsgDefine::Msg_JianbaBlink, 0);
    EXPECT_TRUE(Lit(shan).empty()) << "a miss lights nothing";
    s.Send(MsgDefine::Msg_JianbaBlink, 11);
    EXPECT_EQ(Lit(shan), std::vector<int>{11});
  }
}

// A new flash does not cancel the wait of the one before. The second, lit at 0.5 s, goes dark when
// the first wait ends at 0.9 s, after 0.4 s of light instead of lasting until 1.4 s.
TEST(Jianba, ASecondFlashOfTheSameRingIsEndedByTheFirstWait) {
  test::TargetScene s;
  s.Build("prefab/jianba/jianba_guding_1");
  s.backend.Step();
  engine::Node* shan = s.Round().JianBaCenter->Find("shan");
  s.Send(MsgDefine::Msg_JianbaBlink, 9);
  s.backend.RunSeconds(0.5);
  s.Send(MsgDefine::Msg_JianbaBlink, 9);
  s.backend.RunSeconds(0.4);  // 0.9 s after the first
  EXPECT_TRUE(Lit(shan).empty());
}

TEST(Jianba, BullsEyePlaysTheTargetsClipAndNearBullPlaysGreatOnlyWithEffectsOn) {
  for (bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    test::TargetScene s;
    auto& sound = tallowfen::SoundManager::GetInstance();
    effects ? sound.OpenEffect() : sound.CloseEffect();
    engine::Node* root = s.Build("prefab/jianba/jianba_yidong_1");
    s.backend.Step();
    const std::string own = root->GetComponent<engine::AudioSource>()->clip->name;
    s.backend.Audio().Clear();
    s.Send(MsgDefine::Msg_JianbaPerfect);
    s.Send(MsgDefine::Msg_JianbaGreate);
    // The flash does not depend on the sound setting, so ring 10 has to light in both passes.
    s.Send(MsgDefine::Msg_JianbaBlink, 10);
    if (effects)
      EXPECT_EQ(s.backend.Audio().PlayedClips(), (std::vector<std::string>{own, "music/great"}));
    else
      EXPECT_TRUE(s.backend.Audio().PlayedClips().empty());
    EXPECT_EQ(Lit(s.Round().JianBaCenter->Find("shan")), std::vector<int>{10});
  }
}

TEST(Jianba, EachKindListensToItsMessagesForItsLifeOnly) {
  struct Case {
    const char* path;
    std::vector<const char*> heard, notHeard;
  };
  // Three messages are common to all the kinds here. The sliding and the waypoint target also take
  // the move switch, and the animal takes Msg_JianbaDown in its place.
  const Case cases[] = {
      {"prefab/jianba/jianba_yidong_1",
       {MsgDefine::Msg_JianbaPerfect, MsgDefine::Msg_JianbaGreate, MsgDefine::Msg_JianbaBlink, MsgDefine::Msg_EnableJianbaMove},
       {MsgDefine::Msg_JianbaDown}},
      {"prefab/jianba/jianba_sp_5",
       {MsgDefine::Msg_JianbaPerfect, MsgDefine::Msg_JianbaGreate, MsgDefine::Msg_JianbaBlink, MsgDefine::Msg_EnableJianbaMove},
       {MsgDefine::Msg_JianbaDown}},
      {"prefab/jianba/jianba_anim_4",
       {MsgDefine::Msg_JianbaPerfect, MsgDefine::Msg_JianbaGreate, MsgDefine::Msg_JianbaBlink, MsgDefine::Msg_JianbaDown},
       {MsgDefine::Msg_EnableJianbaMove}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    test::TargetScene s;
    engine::Node* root = s.Build(c.path);  // before its first frame
    // Checked before a step, so a target already hears messages sent in the frame that builds it.
    for (const char* name : c.heard) EXPECT_TRUE(s.Subscribed(name)) << name;
    for (const char* name : c.notHeard) EXPECT_FALSE(s.Subscribed(name)) << name;
    s.backend.Step();
    engine::Destroy(root);
    s.backend.Step();
    for (const char* name : c.heard) EXPECT_FALSE(s.Subscribed(name)) << name;
  }
}

// The game replaces a target in the frame it destroys the old one (a new animal after each hit,
// a new face for the next level): only the new one may hear the round's messages after that.
TEST(Jianba, AReplacedTargetNoLongerReactsAndLeavesNoHandlerBehind) {
  const char* messages[] = {MsgDefine::Msg_JianbaPerfect, MsgDefine::Msg_JianbaGreate, MsgDefine::Msg_JianbaBlink};
  for (const char* path : {"prefab/jianba/jianba_yidong_1", "prefab/jianba/jianba_anim_3", "prefab/jianba/jianba_sp_5"}) {
    SCOPED_TRACE(path);
    test::TargetScene s;
    tallowfen::SoundManager::GetInstance().OpenEffect();
    engine::Node* old = s.Build(path);
    s.backend.Step();
    engine::Destroy(old);
    // Built without a step after Destroy, so old and new meet in the same frame. A handler the old
    // one left behind would make the group 2 long and play a second clip below.
    engine::Node* next = s.Build(path);
    s.backend.Step();
    for (const char* name : messages) {
      auto group = tallowfen::MSGCenter::GetInstance().ContainsId(name);
      ASSERT_TRUE(group) << name;
      EXPECT_EQ(group->GroupLength(), 1) << name << ": the destroyed target's handler is still there";
    }
    s.backend.Audio().Clear();
    s.Send(MsgDefine::Msg_JianbaPerfect);
    s.Send(MsgDefine::Msg_JianbaBlink, 8);
    EXPECT_EQ(s.backend.Audio().PlayedClips(),
              std::vector<std::string>{next->GetComponent<engine::AudioSource>()->clip->name});
    // The centre is read afresh from the round: it has to be the new target's, even though the old
    // one went away after the new one was built.
    EXPECT_EQ(Lit(s.Round().JianBaCenter->Find("shan")), std::vector<int>{8});

    engine::Destroy(next);
    s.backend.Step();
    for (const char* name : messages) EXPECT_FALSE(s.Subscribed(name)) << name;
    s.backend.Audio().Clear();
    // With nobody subscribed the message must pass without effect, so a sound here would come from
    // a destroyed target.
    s.Send(MsgDefine::Msg_JianbaPerfect);
    EXPECT_TRUE(s.backend.Audio().PlayedClips().empty());
  }
}

TEST(Jianba, GoingAwayTakesItsWall) {
  test::TargetScene s;
  engine::Node* root = s.Build("prefab/jianba/jianba_guding_1");
  s.backend.Step();
  // The handle is copied out because the component holding the other one goes with the root. It
  // turns false once its node is destroyed, which a plain pointer could not show.
  engine::Handle<engine::Node> wall = root->GetComponent<Jianba>()->wall;
  ASSERT_TRUE(wall);
  engine::Destroy(root);
  s.backend.Step();
  EXPECT_FALSE(wall);
}

}  // namespace
