/*
 * Plays key presses at chosen frames into a headless runtime and checks which of them are
 * published as "Msg_KeyBack". The listener keeps in count the time since the last accepted press,
 * or since its start, and accepts a press once that reaches MinInterval. Each run needs its own
 * runtime and a listener created before the first press.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "screens/KeyListener.h"
#include "core/MsgDefine.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"

namespace {

using engine::Key;
using tallowfen::KeyListener;
using tallowfen::MsgDefine;

struct DebounceCase {
  const char* name;
  float timeScale;
  std::vector<std::pair<std::uint64_t, Key>> presses;  // frame (1/60 s each) and key
  std::vector<std::uint64_t> accepted;                  // frames that publish "Msg_KeyBack"
};

// Frames are 1/60 s, so a press at 78 comes 0.3 s after one at 60 and is dropped, while one at 96
// comes 0.6 s after it and passes. With presses at all three, 96 is still accepted, because the
// time is measured from 60 and not from the ignored 78.
TEST(KeyListenerTest, AcceptsABackPressOnlyHalfASecondAfterTheLastAcceptedOne) {
  const DebounceCase cases[] = {
      {"a press in the first half second after start is ignored", 1.0f, {{20, Key::Escape}}, {}},
      {"presses 0.3 s apart: only the first", 1.0f, {{60, Key::Escape}, {78, Key::Escape}}, {60}},
      {"presses 0.6 s apart: both", 1.0f, {{60, Key::Escape}, {96, Key::Escape}}, {60, 96}},
      {"an ignored press does not restart the half second", 1.0f,
       {{60, Key::Escape}, {78, Key::Escape}, {96, Key::Escape}}, {60, 96}},
      {"Home counts as back", 1.0f, {{60, Key::Home}, {96, Key::Escape}}, {60, 96}},
      {"Escape and Home in one frame are one back press", 1.0f, {{60, Key::Escape}, {60, Key::Home}}, {60}},
      {"slow motion does not stretch the half second", 0.1f, {{60, Key::Escape}, {96, Key::Escape}}, {60, 96}},
  };
  for (const DebounceCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt;
    engine::headless::HeadlessBackend backend(rt);
    engine::headless::MessageWatch published(rt, engine::MessageTrace::Event::Published);
    rt.GetTime().SetTimeScale(c.timeScale);
    // Called for its effect: the listener has to exist in this case's runtime before the frames
    // run.
    KeyListener::GetInstance();
    for (auto [frame, key] : c.presses) backend.KeyAt(frame, key);
    // 2.5 s, well past the latest press at frame 96.
    backend.RunFrames(150);

    std::vector<std::uint64_t> frames;
    for (const auto& e : published.Entries())
      if (e.name == MsgDefine::Msg_KeyBack) frames.push_back(e.frame);
    EXPECT_EQ(frames, c.accepted);
  }
}

TEST(KeyListenerTest, IdleTimeIsCappedAndThePressAfterItIsAccepted) {
  engine::Runtime rt;
  engine::headless::HeadlessBackend backend(rt);
  engine::headless::MessageWatch published(rt, engine::MessageTrace::Event::Published);
  KeyListener& listener = KeyListener::GetInstance();
  backend.RunSeconds(25.0);
  EXPECT_GE(listener.count, KeyListener::MinInterval);
  // The cap keeps count from growing through a long idle time, yet it stays high enough for the
  // next press to pass.
  EXPECT_LT(listener.count, KeyListener::IdleCap);

  backend.PressKey(Key::Escape);
  backend.Step();
  EXPECT_EQ(published.Count(MsgDefine::Msg_KeyBack), 1);
  EXPECT_FLOAT_EQ(listener.count, 0.0f);
}

}  // namespace
