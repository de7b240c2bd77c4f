/*
 * Feeds presses, moves, releases and keys into the headless backend and checks the touch, mouse
 * and key state that Input then reports. Backend calls only queue an event; it shows up in Input
 * after a later Step, so each expectation depends on the number of steps before it.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using engine::TouchPhase;

class InputTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend{runtime};
  engine::Input& input = runtime.GetInput();
};

TEST_F(InputTest, APressGoesThroughItsPhasesAndDoublesAsTheMouse) {
  backend.Press({100, 200});
  backend.Step();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  backend.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  backend.Move({110, 190});
  backend.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The change since the last frame: (110, 190) − (100, 200) = (10, −10).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, -10));
  EXPECT_EQ(input.MousePosition(), glm::vec2(110, 190));
  backend.Release({110, 190});
  backend.Step();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // An ended touch still counts in its own frame, so it takes one more step to reach 0.
  backend.Step();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, APressAndReleaseWithinOneFrameAreSeenInTwoFrames) {
  backend.Press({1, 1});
  backend.Release({1, 1});
  backend.Step();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  backend.Step();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysAndScriptedFramesAndTheUiHitTest) {
  backend.KeyAt(3, engine::Key::Escape);
  backend.PressAt(3, {50, 50});
  // Runs frames 1 and 2, so the next Step is frame 3, where both scripted events arrive.
  backend.RunFrames(2);
  EXPECT_FALSE(input.GetKeyDown(engine::Key::Escape));
  backend.Step();
  EXPECT_TRUE(input.GetKeyDown(engine::Key::Escape));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  backend.Step();
  EXPECT_FALSE(input.GetKeyDown(engine::Key::Escape));

  EXPECT_FALSE(input.IsPointerOverUI());
  input.SetUiHitTest([](glm::vec2 p) { return p.x < 100; });
  EXPECT_TRUE(input.IsPointerOverUI(0));
  // The press was never released, so this drags the same pointer from x 50, inside the hit area,
  // to x 150, outside it.
  backend.Move({150, 50});
  backend.Step();
  EXPECT_FALSE(input.IsPointerOverUI());
}

}  // namespace
