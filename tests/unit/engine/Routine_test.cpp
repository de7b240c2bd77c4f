/*
 * Checks when coroutine routines run, wait, resume and stop as the backend steps frames of 1/60 s.
 * A routine is started through a component on an active node, runs at once to its first suspension
 * and is then resumed by later frames. The tests watch it through counters and logs passed in by
 * pointer, which must outlive it, and through the runtime's count of live routines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using engine::Node;

struct Host : engine::Component {};

class RoutineTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend{runtime};  // 1/60 s frames
  Host* host = Node::Create("host")->AddComponent<Host>();
};

engine::Routine WaitThenMark(double seconds, bool real, std::uint64_t* frameDone, engine::Runtime* rt) {
  if (real)
    co_await engine::WaitRealSeconds(seconds);
  else
    co_await engine::WaitSeconds(seconds);
  *frameDone = rt->GetTime().FrameCount();
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
  // At this scale a frame advances game time by 0.1 / 60 s, so the 0.5 s game wait needs 300
  // frames, and running 400 leaves room for it to finish.
  runtime.GetTime().SetTimeScale(0.1f);
  std::uint64_t gameDone = 0, realDone = 0;
  host->StartRoutine(WaitThenMark(0.5, false, &gameDone, &runtime));
  host->StartRoutine(WaitThenMark(0.5, true, &realDone, &runtime));
  backend.RunFrames(400);
  EXPECT_EQ(realDone, 30u);   // 0.5 s at 60 frames per second
  EXPECT_EQ(gameDone, 300u);  // ten times as many frames at a tenth of the speed
}

engine::Routine Steps(std::vector<int>* log) {
  log->push_back(1);  // runs at once
  co_await engine::NextFrame();
  log->push_back(2);
  // Even a wait of zero seconds suspends, so the next line runs one frame later.
  co_await engine::WaitSeconds(0.0);
  log->push_back(3);
}

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitAndNeverResumesInTheSameFrame) {
  std::vector<int> log;
  host->StartRoutine(Steps(&log));
  EXPECT_EQ(log, (std::vector<int>{1}));
  backend.Step();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  backend.Step();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

engine::Routine Inner(std::vector<int>* log) {
  log->push_back(10);
  co_await engine::WaitSeconds(0.1);
  log->push_back(11);
}

engine::Routine Outer(std::vector<int>* log) {
  co_await Inner(log);
  log->push_back(20);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  std::vector<int> log;
  host->StartRoutine(Outer(&log));
  EXPECT_EQ(log, (std::vector<int>{10}));
  // 0.1 s is six frames of 1/60 s, and the seventh leaves a margin for rounding. Outer must have
  // continued past Inner by then too.
  backend.RunFrames(7);
  EXPECT_EQ(log, (std::vector<int>{10, 11, 20}));
}

engine::Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::NextFrame();
  }
}

TEST_F(RoutineTest, StopsWhenItsNodeIsDeactivatedOrItsOwnerDestroyed) {
  int ticks = 0;
  host->StartRoutine(Forever(&ticks));
  backend.RunFrames(3);
  // One tick comes from the start itself and three from the frames.
  EXPECT_EQ(ticks, 4);
  host->GetNode()->SetActive(false);
  EXPECT_EQ(runtime.Routines().Count(), 0u);
  host->GetNode()->SetActive(true);
  backend.RunFrames(3);
  EXPECT_EQ(ticks, 4) << "reactivation does not bring a stopped routine back";

  auto* other = Node::Create("other")->AddComponent<Host>();
  other->StartRoutine(Forever(&ticks));
  engine::Destroy(other->GetNode());
  // Destruction is deferred to the end of the frame, so the routine is gone only after a step.
  backend.Step();
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

engine::Routine StopsItself(Host* host, engine::RoutineId* id, int* after) {
  // This first wait is needed before the id is read: the body starts inside StartRoutine, before
  // the caller has stored the returned id.
  co_await engine::NextFrame();
  host->StopRoutine(*id);
  ++*after;  // still runs up to the next suspension
  co_await engine::NextFrame();
  ++*after;
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  engine::RoutineId id;
  int after = 0;
  id = host->StartRoutine(StopsItself(host, &id, &after));
  backend.RunFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveNodeDoesNothing) {
  int ticks = 0;
  host->GetNode()->SetActive(false);
  // The returned id tests as false, and zero ticks show that the body never began.
  EXPECT_FALSE(host->StartRoutine(Forever(&ticks)));
  EXPECT_EQ(ticks, 0);
}

}  // namespace
