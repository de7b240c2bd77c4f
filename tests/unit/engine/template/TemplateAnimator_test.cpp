/*
 * Plays the clips of a small node tree and reads the results off its nodes. The fixture parses the
 * JSON, instantiates it and keeps the animator with the two nodes its curves move; a test then
 * sets parameters or calls Play, advances time through Run and checks positions, alpha or the
 * active flag. A parameter change is checked after a further step, whereas Play shows its effect
 * at once. The last test leaves the stepping to the headless backend.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/template/Template.h"
#include "engine/ui/Image.h"
#include "unit/engine/template/TemplateFixture.h"

namespace {

using engine::Animator;
using engine::Node;

// The aiming hand's three states on bool parameters, and the wind display's one-shot state.
const char* kHand = R"({"name": "hand", "children": [{"name": "bow"}, {"name": "flash", "active": false, "image": {}}],
  "animator": {
    "parameters": {"idle": true, "lakai": false, "she": false},
    "default": "idle",
    "states": [{"name": "idle", "clip": "idle"}, {"name": "lakai", "clip": "draw"}, {"name": "she", "clip": "release"},
               {"name": "wind", "clip": "wind"}],
    "transitions": [
      {"from": "idle", "to": "lakai", "when": {"lakai": true}},
      {"from": "", "to": "she", "when": {"she": true}},
      {"from": "she", "to": "idle", "exitTime": 1.0}
    ],
    "clips": [
      {"name": "idle", "loop": true, "length": 2,
       "curves": [{"path": "bow", "property": "localPosition", "keys": [[0, 0, 0, 0], [1, 0, 1, 0], [2, 0, 0, 0]]}]},
      {"name": "draw", "curves": [{"path": "bow", "property": "localPosition", "keys": [[0, 0, 0, 0], [0.5, 0, 0, -2]]}]},
      {"name": "release", "length": 0.4,
       "curves": [{"path": "flash", "property": "active", "keys": [[0, 1], [0.2, 0]]}]},
      {"name": "wind", "curves": [{"path": "flash", "property": "alpha", "keys": [[0, 0], [1, 1]]}]}
    ]}})";

class AnimatorTest : public test::TemplateTest {
 protected:
  // The base class is constructed first, so the runtime exists before the hand is instantiated.
  // Find returns flash too, although it starts inactive.
  AnimatorTest() {
    auto t = engine::Template::Parse(kHand, "prefab/hero/hand");
    EXPECT_TRUE(t);
    hand = t->Instantiate();
    animator = hand->GetComponent<Animator>();
    bow = hand->Find("bow");
    flash = hand->Find("flash");
  }
  // Goes in whole steps of 0.1 s: the added 0.5 keeps a product just under a whole number from
  // losing a step when cut to int.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) animator->Advance(0.1f);
  }
  Node* hand;
  Animator* animator;
  Node* bow;
  Node* flash;
};

TEST_F(AnimatorTest, ClipsPlayAndLoopFromTheDefaultState) {
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->CurrentState(), "idle");
  Run(0.5f);
  EXPECT_NEAR(bow->LocalPosition().y, 0.5f, 1e-4f);
  Run(2.0f);  // looped round to 0.5 s again
  EXPECT_NEAR(bow->LocalPosition().y, 0.5f, 1e-4f);
  // Loops are counted, not wrapped off: 2.5 s over a length of 2 s is 1.25.
  EXPECT_NEAR(animator->NormalizedTime(), 1.25f, 1e-4f);
}

TEST_F(AnimatorTest, BoolParametersDriveTheTransitions) {
  animator->SetBool("lakai", true);
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "lakai");
  Run(1.0f);  // a clip that does not loop holds its end
  EXPECT_NEAR(bow->LocalPosition().z, -2.0f, 1e-4f);

  animator->SetBool("lakai", false);
  animator->SetBool("she", true);
  Run(0.1f);
  EXPECT_EQ(animator->CurrentState(), "she");
  EXPECT_TRUE(flash->ActiveSelf());
  // Cleared before the release ends: left true, it would take the hand out of idle again through
  // the transition whose "from" is empty.
  animator->SetBool("she", false);
  Run(0.2f);
  EXPECT_FALSE(flash->ActiveSelf()) << "the active flag steps";
  Run(0.2f);
  EXPECT_EQ(animator->CurrentState(), "idle") << "back to rest once the release has played";
}

TEST_F(AnimatorTest, PlayRestartsAStateFromTheStart) {
  animator->Play("wind");
  EXPECT_FLOAT_EQ(flash->GetComponent<engine::Image>()->color.a, 0.0f);
  Run(0.5f);
  EXPECT_NEAR(flash->GetComponent<engine::Image>()->color.a, 0.5f, 1e-4f);
  animator->Play("wind");
  // No step has run since Play, so Play itself applies the clip's first key, taking alpha from 0.5
  // back to 0.
  EXPECT_FLOAT_EQ(flash->GetComponent<engine::Image>()->color.a, 0.0f);
  engine::LogCapture log;
  animator->Play("nope");
  animator->SetBool("nope", true);
  EXPECT_EQ(animator->CurrentState(), "wind");
  // Each unknown name logs one line and leaves the state alone.
  EXPECT_EQ(log.Lines().size(), 2u);
}

// A curve's path is looked up again once the tree has changed under it: the node it named goes,
// is renamed, or another of that name comes first among the siblings.
TEST_F(AnimatorTest, CurvesFollowTheirPathThroughChangesToTheTree) {
  Run(0.5f);
  ASSERT_NEAR(bow->LocalPosition().y, 0.5f, 1e-4f);
  bow->SetName("oldBow");
  Node* second = Node::Create("bow", hand);
  // In the first second of the idle clip y equals the time played, so a value shows when a bow was
  // last moved: 0.5 + 0.2 gives 0.7.
  Run(0.2f);
  EXPECT_NEAR(second->LocalPosition().y, 0.7f, 1e-4f) << "renamed away: the new bow is moved";
  EXPECT_NEAR(bow->LocalPosition().y, 0.5f, 1e-4f);
  bow->SetName("bow");
  Run(0.1f);
  EXPECT_NEAR(bow->LocalPosition().y, 0.8f, 1e-4f) << "named back, and first among the bows";
  bow->SetAsLastSibling();
  Run(0.1f);
  EXPECT_NEAR(second->LocalPosition().y, 0.9f, 1e-4f) << "the other bow comes first now";
  EXPECT_NEAR(bow->LocalPosition().y, 0.8f, 1e-4f);
  engine::Runtime::Current().GetScene().DestroyImmediate(second);
  Run(0.1f);
  EXPECT_NEAR(bow->LocalPosition().y, 1.0f, 1e-4f) << "the first one gone";
}

TEST_F(AnimatorTest, ItRunsOnTheFrameLoop) {
  // y climbs one unit per second here, so the tolerance allows the frames 0.02 s either way.
  backend.RunSeconds(0.5);
  EXPECT_NEAR(bow->LocalPosition().y, 0.5f, 0.02f);
}

}  // namespace
