// A touch hint switches to the words of the keyboard or the pad as soon as either is used, and
// back to the touch words when the screen is touched.
#include "screens/DeviceHint.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Text.h"

namespace {

using engine::Key;

TEST(DeviceHint, TheHintFollowsTheDeviceUsedLast) {
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend(runtime);
  engine::Node* node = runtime.GetScene().CreateNode("hint");
  auto* text = node->AddComponent<engine::Text>();
  // These words must be in place before the first frame: the hint is given only keyboard and pad
  // words, yet the last step expects this text back.
  text->text = "Touch and hold to draw";
  node->AddComponentConfigured<tallowfen::DeviceHint>([](tallowfen::DeviceHint& hint) {
    hint.keyboard = "Hold Space to draw";
    hint.pad = "Hold A to draw";
  });
  backend.Step();
  EXPECT_EQ(text->text, "Touch and hold to draw");

  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the backend as an argument.
    void (*use)(engine::headless::HeadlessBackend&);
    const char* shows;
  };
  // The order matters, since all steps share one runtime and each starts from the words the
  // previous one left.
  const Step steps[] = {
      {"a key", [](engine::headless::HeadlessBackend& b) { b.PressKey(Key::M); }, "Hold Space to draw"},
      {"a pad button", [](engine::headless::HeadlessBackend& b) { b.PressKey(Key::PadB); }, "Hold A to draw"},
      {"the stick nudged too little", [](engine::headless::HeadlessBackend& b) {
         // The pad words are showing here; a deflection of 0.05 in the same frame as Space must
         // not keep them, while 0.9 in the next step must bring them back.
         b.GetRuntime().GetInput().PadStickMove({0.05f, 0.0f});
         b.PressKey(Key::Space);
       }, "Hold Space to draw"},
      {"the pad's stick", [](engine::headless::HeadlessBackend& b) { b.GetRuntime().GetInput().PadStickMove({0.0f, 0.9f}); },
       "Hold A to draw"},
      {"a touch", [](engine::headless::HeadlessBackend& b) { b.Press({10, 10}, 1); }, "Touch and hold to draw"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.use(backend);
    // The text is compared after two frames, so the hint need not change in the very frame of the
    // input.
    backend.Step();
    backend.Step();
    EXPECT_EQ(text->text, s.shows);
  }
}

}  // namespace
