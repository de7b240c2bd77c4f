/*
 * Drives a two-node template, a box with a lid, through skeleton playback and reads the result
 * back from the lid's local transform. The fixture loads the template and records completion
 * callbacks; each test then starts, queues or clears animations, lets the headless backend run for
 * some seconds and compares poses, track times and completions. Time passes only inside Run, so
 * the order of track calls and runs decides each expected number. The last test needs no box and
 * feeds broken documents to the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SkeletonAnimation.h"
#include "engine/template/Template.h"
#include "unit/engine/template/TemplateFixture.h"

namespace {

using engine::Node;
using engine::SkeletonAnimation;

// A gift box: "breath" bobs the lid for 1 s; "open" lifts and turns it over 0.5 s.
const char* kBox = R"({"name": "box", "children": [{"name": "lid", "position": [0, 0, 3]}],
  "skeleton": {"animation": "breath", "loop": true, "animations": [
    {"name": "breath", "duration": 1, "timelines": [
      {"bone": "lid", "property": "translate", "keys": [[0, 0, 0], [0.5, 0, 1], [1, 0, 0]]}]},
    {"name": "open", "timelines": [
      {"bone": "lid", "property": "translate", "keys": [[0, 0, 0], [0.5, 2, 4]]},
      {"bone": "lid", "property": "rotate", "keys": [[0, 0], [0.5, 90]]},
      {"bone": "lid", "property": "scale", "keys": [[0, 1, 1], [0.5, 2, 0.5]]}]}]}})";

class SkeletonAnimationTest : public test::TemplateTest {
 protected:
  // Uses EXPECT, not ASSERT, because the fatal macros return from the function and cannot be used
  // in a constructor.
  SkeletonAnimationTest() {
    // A step of 0.05 s keeps key times on frame boundaries.
    auto t = engine::Template::Parse(kBox, "prefab/ui/giftBox");
    EXPECT_TRUE(t);
    box = t->Instantiate();
    lid = box->Find("lid");
    anim = box->GetComponent<SkeletonAnimation>();
    // Captures this, so the callback writes into the fixture's own list; a test that replaces it
    // must record completions itself.
    anim->onComplete = [this](int track, const std::string& name) { completed.emplace_back(track, name); };
  }

  void Run(double seconds) { backend.RunSeconds(seconds); }

  // As a member it exists before the constructor body runs, so messages from parsing and
  // instantiating the template are captured too.
  engine::LogCapture log;
  Node* box = nullptr;
  Node* lid = nullptr;
  SkeletonAnimation* anim = nullptr;
  std::vector<std::pair<int, std::string>> completed;
};

TEST_F(SkeletonAnimationTest, TheTemplatesAnimationLoopsAndCompletesEachPass) {
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->CurrentAnimation(0), "breath");
  EXPECT_TRUE(anim->CurrentLoop(0));
  Run(0.25);
  // Halfway between the keys at 0 s (y 0) and 0.5 s (y 1), so y is 0.5.
  EXPECT_NEAR(lid->LocalPosition().y, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(lid->LocalPosition().z, 3.0f);  // 2D: depth untouched
  Run(2.0);
  // 0.25 + 2.0 = 2.25 s of a 1 s loop: passes end at 1 s and 2 s, giving two entries.
  EXPECT_EQ(completed, (std::vector<std::pair<int, std::string>>{{0, "breath"}, {0, "breath"}}));
  EXPECT_NEAR(lid->LocalPosition().y, 0.5f, 0.05f);  // a quarter into the third pass
  EXPECT_EQ(anim->CurrentAnimation(0), "breath");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SkeletonAnimationTest, AOneShotHoldsItsLastPoseAndCompletesOnce) {
  anim->SetAnimation(0, "open", false);
  Run(0.25);
  EXPECT_NEAR(lid->LocalPosition().x, 1.0f, 0.1f);
  EXPECT_TRUE(completed.empty());
  // 1.25 s in total, well past the 0.5 s end, so a repeated completion or a pose that fell back
  // would show. "open" states no duration; its last keys lie at 0.5 s.
  Run(1.0);
  EXPECT_EQ(completed, (std::vector<std::pair<int, std::string>>{{0, "open"}}));
  EXPECT_NEAR(lid->LocalPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(lid->LocalPosition().y, 4.0f, 1e-4f);
  EXPECT_NEAR(lid->LocalEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_NEAR(lid->LocalScale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(lid->LocalScale().y, 0.5f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsFollowOnTheirTrack) {
  anim->SetAnimation(0, "open", false);
  anim->AddAnimation(0, "breath", true, 0.0f);  // when open ends
  Run(0.4);
  EXPECT_EQ(anim->CurrentAnimation(0), "open");
  Run(0.3);
  EXPECT_EQ(anim->CurrentAnimation(0), "breath");
  // 0.4 + 0.3 = 0.7 s have run and "open" took 0.5 of them, leaving 0.2 s for "breath".
  EXPECT_NEAR(anim->TrackTime(0), 0.2f, 0.02f);  // the overshoot carries over
  EXPECT_EQ(completed, (std::vector<std::pair<int, std::string>>{{0, "open"}}));

  // A positive delay counts from the start of the entry before; setting drops the queue.
  anim->SetAnimation(0, "breath", true);
  // The delay cuts into a looping entry: "open" takes over 0.3 s after "breath" began, without
  // waiting for its 1 s pass to finish.
  anim->AddAnimation(0, "open", false, 0.3f);
  Run(0.2);
  EXPECT_EQ(anim->CurrentAnimation(0), "breath");
  Run(0.2);
  EXPECT_EQ(anim->CurrentAnimation(0), "open");
  anim->AddAnimation(0, "breath", true, 0.0f);
  // Discards the "breath" queued just above; otherwise it would take over after 0.5 s of the run
  // below.
  anim->SetAnimation(0, "open", false);
  Run(1.0);
  EXPECT_EQ(anim->CurrentAnimation(0), "open");
}

TEST_F(SkeletonAnimationTest, TimeScaleAndTracks) {
  anim->ClearTrack(0);
  anim->timeScale = 0.5f;
  anim->SetAnimation(1, "open", false);
  Run(0.5);
  // 0.5 s at the component's scale of 0.5 moves the track by 0.25 s.
  EXPECT_NEAR(anim->TrackTime(1), 0.25f, 0.02f);
  EXPECT_EQ(anim->CurrentAnimation(0), "");
  runtime.GetTime().SetTimeScale(0.0f);  // the game's pause stops it too
  Run(0.5);
  EXPECT_NEAR(anim->TrackTime(1), 0.25f, 0.02f);
  runtime.GetTime().SetTimeScale(1.0f);

  // An empty track waits out the delay (in its own scaled time) before it shows anything.
  anim->AddAnimation(2, "breath", true, 0.5f);
  EXPECT_EQ(anim->CurrentAnimation(2), "");
  // 0.9 s counts as 0.45 s at half speed, short of the 0.5 s delay; the next 0.2 s bring it to
  // 0.55 s.
  Run(0.9);
  EXPECT_EQ(anim->CurrentAnimation(2), "");
  Run(0.2);
  EXPECT_EQ(anim->CurrentAnimation(2), "breath");
}

TEST_F(SkeletonAnimationTest, ACallbackMayStartTheNextAnimation) {
  anim->onComplete = [this](int track, const std::string& name) {
    completed.emplace_back(track, name);
    if (name == "open") anim->SetAnimation(track, "breath", true);
  };
  anim->SetAnimation(0, "open", false);
  Run(0.6);
  EXPECT_EQ(anim->CurrentAnimation(0), "breath");
  // "breath" has had about 0.1 s of its 1 s pass, so the sole entry is the one for "open".
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(SkeletonAnimationTest, AnUnknownNameIsRefusedWithOneLogLine) {
  EXPECT_FALSE(anim->SetAnimation(0, "dance", true));
  EXPECT_FALSE(anim->AddAnimation(0, "dance", true, 0.0f));
  EXPECT_EQ(anim->CurrentAnimation(0), "breath");
  // Two refused calls, one line: the report is made once per name, not per call.
  EXPECT_EQ(log.Count("\"dance\""), 1);
}

// The documents hold, in turn, a starting animation that is not listed, a rotate key with three
// numbers, key times running from 1 back to 0, and two animations of the same name.
TEST(SkeletonTemplate, MalformedAnimationsAreRejected) {
  engine::Runtime rt(engine::RuntimeOptions{});
  for (const char* doc : {
           R"({"skeleton": {"animation": "nope", "animations": []}})",
           R"({"skeleton": {"animations": [{"name": "a", "timelines": [{"bone": "b", "property": "rotate", "keys": [[0, 1, 2]]}]}]}})",
           R"({"skeleton": {"animations": [{"name": "a", "timelines": [{"bone": "b", "keys": [[1, 0, 0], [0, 1, 1]]}]}]}})",
           R"({"skeleton": {"animations": [{"name": "a"}, {"name": "a"}]}})",
       }) {
    // Created anew for each document, so the count of one line applies to that document alone.
    engine::LogCapture log;
    EXPECT_FALSE(engine::Template::Parse(doc, "bad")) << doc;
    EXPECT_EQ(log.Lines().size(), 1u) << doc;
  }
}

}  // namespace
