// The keyboard's and the pad's draw as pointer 0: held, aimed, released, called off, and shared
// with the mouse on a first-come basis.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using engine::AimDevice;
using engine::Key;

class AimPointerTest : public ::testing::Test {
 protected:
  AimPointerTest() { runtime.SetScreenSize(540, 960); }
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend{runtime};
  engine::Input& input = runtime.GetInput();
  const glm::vec2 centre{270.0f, 480.0f};
  const float reach = engine::AimPointer::kReach * 960.0f;
};

TEST_F(AimPointerTest, ADrawKeyHeldIsThePrimaryButtonAndTheArrowsPutItAReachFromTheAnchor) {
  for (Key draw : {Key::Space, Key::Enter}) {
    input.KeyDown(draw);
    backend.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), centre);
    EXPECT_EQ(input.TouchCount(), 0) << "no touch, so the UI takes it for no click";
    EXPECT_EQ(input.AimOwner(), AimDevice::Keyboard);
    EXPECT_EQ(input.LastDevice(), engine::InputDevice::Keyboard);

    input.KeyDown(Key::Right);
    input.KeyDown(Key::W);
    backend.Step();
    EXPECT_TRUE(input.GetMouseButton(0));
    const glm::vec2 diagonal = glm::normalize(glm::vec2(1.0f, 1.0f)) * reach;
    EXPECT_NEAR(input.MousePosition().x, centre.x + diagonal.x, 1e-3);
    EXPECT_NEAR(input.MousePosition().y, centre.y + diagonal.y, 1e-3);

    // The aim reached its limit: the game anchors there, and letting go of the arrows stays.
    input.AnchorAimPointer(input.MousePosition());
    const glm::vec2 pinned = input.MousePosition();
    input.KeyUp(Key::Right);
    input.KeyUp(Key::W);
    backend.Step();
    EXPECT_EQ(input.MousePosition(), pinned);
    input.KeyDown(Key::Left);
    backend.Step();
    EXPECT_NEAR(input.MousePosition().x, pinned.x - reach, 1e-3);
    input.KeyUp(Key::Left);

    input.KeyUp(draw);
    backend.Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButtonCanceled(0));
    EXPECT_EQ(input.AimOwner(), AimDevice::None);
  }
}

TEST_F(AimPointerTest, TheFirstDeviceOwnsTheDraw) {
  // The mouse first: Space does nothing until the mouse lifts and Space is pressed anew.
  backend.Press({10, 10});
  backend.Step();
  input.KeyDown(Key::Space);
  backend.Step();
  EXPECT_EQ(input.AimOwner(), AimDevice::None);
  EXPECT_EQ(input.MousePosition(), glm::vec2(10, 10));
  backend.Release({10, 10});
  backend.Step();
  backend.Step();
  EXPECT_FALSE(input.GetMouseButton(0)) << "a key held from before is no new press";
  input.KeyUp(Key::Space);
  backend.Step();

  // The pad first: the keyboard and then the mouse come second and are ignored.
  input.KeyDown(Key::PadTrigger);
  backend.Step();
  ASSERT_EQ(input.AimOwner(), AimDevice::Pad);
  input.KeyDown(Key::Space);
  backend.Press({30, 30});
  backend.Move({40, 40});
  backend.Hover({50, 50});
  input.PadStickMove({0.0f, -0.5f});
  backend.Step();
  EXPECT_EQ(input.AimOwner(), AimDevice::Pad);
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_NEAR(input.MousePosition().y, centre.y - 0.5f * reach, 1e-3) << "the stick aims as far as it is pushed";
  EXPECT_EQ(input.MousePosition().x, centre.x);
  backend.Press({60, 60}, 1);  // a finger too
  backend.Step();
  EXPECT_EQ(input.TouchCount(), 0);
  input.KeyUp(Key::Space);
  backend.Release({40, 40});
  backend.Step();
  EXPECT_TRUE(input.GetMouseButton(0)) << "the mouse's release is not the pad's";
  input.KeyUp(Key::PadTrigger);
  backend.Step();
  EXPECT_TRUE(input.GetMouseButtonUp(0));

  // The finger that came second is still down: it holds the next draw back until it lifts.
  input.KeyDown(Key::PadA);
  backend.Step();
  EXPECT_EQ(input.AimOwner(), AimDevice::None);
  input.KeyUp(Key::PadA);
  backend.Release({60, 60}, 1);
  backend.Step();
  input.KeyDown(Key::PadA);
  backend.Step();
  EXPECT_EQ(input.AimOwner(), AimDevice::Pad);
  // A focus loss forgets the fingers that came second as well.
  backend.Press({60, 60}, 2);
  backend.Step();
  input.ReleaseAll();
  backend.Step();
  EXPECT_TRUE(input.GetMouseButtonCanceled(0));
  input.KeyDown(Key::Space);
  backend.Step();
  EXPECT_EQ(input.AimOwner(), AimDevice::Keyboard) << "no finger is left holding the draw back";
}

TEST_F(AimPointerTest, FocusLostOrThePadUnpluggedCallsTheDrawOffAndNeverReleasesIt) {
  struct Case {
    const char* what;
    Key draw;
    void (*loseIt)(engine::Input&);
    bool calledOff;
  };
  const Case cases[] = {
      {"focus lost during a key draw", Key::Space, [](engine::Input& in) { in.ReleaseAll(); }, true},
      {"focus lost during a pad draw", Key::PadA, [](engine::Input& in) { in.ReleaseAll(); }, true},
      {"the drawing pad unplugged", Key::PadA, [](engine::Input& in) { in.PadLost(); }, true},
      {"a pad unplugged during a key draw", Key::Space, [](engine::Input& in) { in.PadLost(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.KeyDown(c.draw);
    backend.Step();
    ASSERT_TRUE(input.GetMouseButton(0));
    c.loseIt(input);
    backend.Step();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetMouseButtonCanceled(0), c.calledOff);
    EXPECT_EQ(input.GetMouseButton(0), !c.calledOff);
    input.KeyUp(c.draw);
    backend.Step();
    EXPECT_EQ(input.GetMouseButtonUp(0), !c.calledOff) << "letting go afterwards releases nothing";
    backend.Step();
  }
}

}  // namespace
