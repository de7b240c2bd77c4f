/*
 * Drives tweens and sequences one fixed frame at a time and checks node values, callbacks and the
 * number of live tweens at known times. A frame lasts 0.1 s and the first one after creation adds
 * no time to a tween, so n frames from creation stand at (n - 1) * 0.1 s: 6 frames are 0.5 s, 11
 * are 1.0 s. Later RunFrames calls add their full count. Where an exact midway value is checked,
 * the ease is set to Linear, which makes the value proportional to time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using engine::Ease;
using engine::Node;
using engine::Tweens::LocalMoveX;

TEST(Ease, ValuesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float at0, at05, at1;
  };
  // The middle values are worked out by hand: OutSine gives sin(pi / 4), about 0.7071, and OutBack
  // gives 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.0f, 0.5f, 1.0f},
      {Ease::OutSine, 0.0f, std::sin(0.25f * 3.14159265f), 1.0f},
      {Ease::OutBack, 0.0f, 1.0876975f, 1.0f},  // overshoots past the end half way
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.0f), c.at0, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.at05, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 1.0f), c.at1, 1e-5f);
  }
}

class TweenTest : public ::testing::Test {
 protected:
  // Members are built in this order: the backend is built on the runtime, and the node is created
  // once the runtime exists.
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend{runtime, 0.1};  // 10 frames per second: easy numbers
  Node* node = Node::Create("n");
};

TEST_F(TweenTest, LinearMoveReachesItsEndAndCallsCompletionOnce) {
  int completed = 0;
  LocalMoveX(node, 10.0f, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  backend.Step();  // the frame it was made in: start value taken
  EXPECT_NEAR(node->LocalPosition().x, 0.0f, 1e-5f);
  backend.RunFrames(5);
  EXPECT_NEAR(node->LocalPosition().x, 5.0f, 1e-4f);
  backend.RunFrames(5);
  EXPECT_NEAR(node->LocalPosition().x, 10.0f, 1e-4f);
  // Frames past the end show that completion is not called again and that the finished tween has
  // left the runtime's list.
  backend.RunFrames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(runtime.Tweens().Count(), 0u);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenItEnds) {
  auto t = LocalMoveX(node, 10.0f, 1.0f);
  t->SetEase(Ease::Linear).SetDelay(0.5f);
  backend.RunFrames(3);
  // This is 0.2 s, inside the delay. The start value is taken at 0.5 s, so the move runs from 4 to
  // 10 and stands at 4 + 0.5 * 6 = 7 five frames later.
  node->SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
  backend.RunFrames(3);               // delay over at 0.5 s
  EXPECT_NEAR(node->LocalPosition().x, 4.0f, 1e-4f);
  backend.RunFrames(5);
  EXPECT_NEAR(node->LocalPosition().x, 7.0f, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndInItsFirstFrame) {
  bool done = false;
  LocalMoveX(node, 3.0f, 0.0f)->OnComplete([&] { done = true; });
  backend.Step();
  EXPECT_NEAR(node->LocalPosition().x, 3.0f, 1e-6f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  // With game time stopped, the two tweens differ only in SetUpdate(true), which lets the second
  // one follow real time.
  runtime.GetTime().SetTimeScale(0.0f);
  Node* other = Node::Create("other");
  LocalMoveX(node, 10.0f, 1.0f)->SetEase(Ease::Linear);
  LocalMoveX(other, 10.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
  backend.RunFrames(6);
  EXPECT_NEAR(node->LocalPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(other->LocalPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, SequenceWithIntervalsCallbacksAndJoins) {
  std::vector<std::string> log;
  Node* other = Node::Create("other");
  auto seq = engine::Sequence::Create();
  // Join runs its move alongside the one appended before it, so the pair takes a single 0.5 s
  // slot: 0.5 + 0.5 pause + 0.5 back = 1.5 s. The callback takes no time and sits at 1.0 s.
  seq->Append(LocalMoveX(node, 1.0f, 0.5f))
      .Join(LocalMoveX(other, 2.0f, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("middle"); })
      .Append(LocalMoveX(node, 0.0f, 0.5f))
      .OnComplete([&] { log.push_back("done"); });
  EXPECT_NEAR(seq->Duration(), 1.5f, 1e-5f);
  backend.RunFrames(6);  // 0.5 s
  EXPECT_NEAR(node->LocalPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(other->LocalPosition().x, 2.0f, 1e-4f);
  EXPECT_TRUE(log.empty());
  backend.RunFrames(5);  // 1.0 s: the interval is over
  EXPECT_EQ(log, (std::vector<std::string>{"middle"}));
  EXPECT_NEAR(node->LocalPosition().x, 1.0f, 1e-4f) << "the second move starts from where the first ended";
  backend.RunFrames(6);
  EXPECT_NEAR(node->LocalPosition().x, 0.0f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"middle", "done"}));
}

TEST_F(TweenTest, EndlessLoopRestartsAndKillStopsIt) {
  int beats = 0;
  auto seq = engine::Sequence::Create();
  // A loop lasts 0.2 s with the callback at its end, so beats go up at 0.2, 0.4, 0.6, 0.8 and 1.0
  // s. With -1 loops the sequence does not end by itself.
  seq->Append(engine::Tweens::ScaleTo(node, 2.0f, 0.2f)).AppendCallback([&] { ++beats; }).SetLoops(-1);
  backend.RunFrames(11);  // 1.0 s: five loops
  EXPECT_EQ(beats, 5);
  seq->Kill();
  backend.RunFrames(5);
  EXPECT_EQ(beats, 5);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackToItsStartPassingEachCallbackOncePerWay) {
  int passes = 0;
  auto seq = engine::Sequence::Create();
  // SetEase returns a reference for chaining; shared_from_this turns it back into the shared
  // pointer that Append takes.
  seq->Append(LocalMoveX(node, 1.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this())
      .AppendCallback([&] { ++passes; })
      .Append(LocalMoveX(node, 2.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this())
      .SetLoops(2, engine::LoopType::Yoyo);
  backend.RunFrames(11);  // 1.0 s: the forward pass is over
  EXPECT_NEAR(node->LocalPosition().x, 2.0f, 1e-4f);
  EXPECT_EQ(passes, 1);
  // On the way back, 1.7 s mirrors to 2.0 - 1.7 = 0.3 s of the forward pass, where x is 0.3 / 0.5
  // = 0.6. The callback at 0.5 s is crossed again at 1.5 s.
  backend.RunFrames(7);  // 1.7 s: back through the middle, into the first move
  EXPECT_NEAR(node->LocalPosition().x, 0.6f, 1e-4f);
  EXPECT_EQ(passes, 2);
  backend.RunFrames(5);
  EXPECT_NEAR(node->LocalPosition().x, 0.0f, 1e-4f);
  EXPECT_EQ(passes, 2);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, RestartedSequenceOfTwoMovesOnOneNodeBeginsAgainAtTheStart) {
  auto seq = engine::Sequence::Create();
  seq->Append(LocalMoveX(node, 1.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this())
      .Append(LocalMoveX(node, 2.0f, 0.5f)->SetEase(Ease::Linear).shared_from_this())
      .SetLoops(-1);
  backend.RunFrames(10);  // 0.9 s
  EXPECT_NEAR(node->LocalPosition().x, 1.8f, 1e-4f);
  // Both moves write the same x, so the restart has to show the start of the first move, 0, and
  // not that of the second, 1.
  backend.Step();  // 1.0 s: the second loop begins
  EXPECT_NEAR(node->LocalPosition().x, 0.0f, 1e-4f);
  backend.Step();
  EXPECT_NEAR(node->LocalPosition().x, 0.2f, 1e-4f);
}

TEST_F(TweenTest, TweenOfADestroyedNodeEndsSilently) {
  bool completed = false;
  LocalMoveX(node, 10.0f, 1.0f)->OnComplete([&] { completed = true; });
  backend.RunFrames(3);
  engine::Destroy(node);
  // Twenty frames run well past the 1 s duration, so a completion call would have shown up by now.
  backend.RunFrames(20);
  EXPECT_FALSE(completed);
  EXPECT_EQ(runtime.Tweens().Count(), 0u);
}

TEST_F(TweenTest, TweensGoOnOnADeactivatedNode) {
  LocalMoveX(node, 10.0f, 1.0f)->SetEase(Ease::Linear);
  backend.RunFrames(3);
  node->SetActive(false);
  backend.RunFrames(10);
  EXPECT_NEAR(node->LocalPosition().x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  node->SetLocalEulerAngles({0, 350, 0});
  engine::Tweens::LocalRotate(node, {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
  backend.RunFrames(6);
  const float y = node->LocalEulerAngles().y;
  // Half way from 350 to 370 is 360, which may read as just under 360 or about 0; the min accepts
  // both. The long way round would give 180.
  EXPECT_LT(std::min(y, 360.0f - y), 0.05f) << y;
}

TEST_F(TweenTest, KillTweensOfCanCompleteThem) {
  bool completed = false;
  LocalMoveX(node, 10.0f, 1.0f)->OnComplete([&] { completed = true; });
  backend.Step();
  // The true argument moves the tween to its end and calls its completion inside this call, with
  // no further frame. The result counts the tweens killed.
  EXPECT_EQ(runtime.Tweens().KillTweensOf(node, true), 1);
  EXPECT_TRUE(completed);
  EXPECT_NEAR(node->LocalPosition().x, 10.0f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(TweenTest, ALoopThatStartsWithAPauseShowsTheFirstMovesStartDuringIt) {
  // Heartbeat: wait, grow, shrink back, again and again.
  auto seq = engine::Sequence::Create();
  // One loop is 0.5 + 0.2 + 0.2 = 0.9 s. No move runs during the pause, yet the scale has to read
  // 1.0, where the first move starts, and not 1.2, where the second one does.
  seq->AppendInterval(0.5f)
      .Append(engine::Tweens::ScaleTo(node, 1.2f, 0.2f))
      .Append(engine::Tweens::ScaleTo(node, 1.0f, 0.2f))
      .SetLoops(-1);
  backend.RunFrames(10);  // 0.9 s: the first loop is over, the second one is pausing
  EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4f);
  backend.RunFrames(6);  // 1.4 s: half way up in the second loop
  // No ease is set, so half way need not be exactly 1.1; the bound only asks for clear growth.
  EXPECT_GT(node->LocalScale().x, 1.05f);
  backend.RunFrames(8);  // 2.2 s: pausing in the third loop
  EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
