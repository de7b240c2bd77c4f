/*
 * Captures input between frames as events stamped with the frame count, and later feeds them back
 * at the same counts. ReplayRecorder hooks listeners into the Runtime's input and focus and
 * funnels what they report, along with marks, through Add into one growing Replay, which Finish
 * copies out with its end frame. ReplayPlayer walks such a list with a cursor that only moves
 * forward, so FeedDue has to run before each step.
 */
#include "engine/Replay.h"

#include <cmath>
#include <ctime>
#include <utility>

#include "engine/Input.h"
#include "engine/Runtime.h"

namespace engine {

// The source is called later, so it keeps a reference to the Runtime and a copy of start. Real
// time is floored to whole seconds: with start 100 and 2.7 seconds run, the clock reads 102.
void RunClockFrom(Runtime& runtime, std::int64_t start) {
  runtime.GetClock().SetSource([&runtime, start] {
    return static_cast<std::time_t>(start + static_cast<std::int64_t>(std::floor(runtime.GetTime().RealTime())));
  });
}

// Events already in the header are dropped, so the list holds just this run's. The listeners
// capture this, which ties them to the recorder's address.
ReplayRecorder::ReplayRecorder(Runtime& runtime, Replay header) : runtime_(runtime), replay_(std::move(header)) {
  replay_.events.clear();
  runtime_.GetInput().SetFeedListener([this](const Input::Event& e) {
    ReplayEvent r;
    r.pointer = e.id;
    r.position = e.position;
    r.key = e.key;
    switch (e.kind) {
      case Input::EventKind::Down: r.kind = ReplayEvent::Kind::Down; break;
      case Input::EventKind::Move: r.kind = ReplayEvent::Kind::Move; break;
      case Input::EventKind::Up: r.kind = ReplayEvent::Kind::Up; break;
      case Input::EventKind::Cancel: r.kind = ReplayEvent::Kind::Cancel; break;
      case Input::EventKind::Hover: r.kind = ReplayEvent::Kind::Hover; break;
      case Input::EventKind::KeyDown: r.kind = ReplayEvent::Kind::KeyDown; break;
      case Input::EventKind::KeyUp: r.kind = ReplayEvent::Kind::KeyUp; break;
      case Input::EventKind::Stick: r.kind = ReplayEvent::Kind::Stick; break;
      case Input::EventKind::PadLost: r.kind = ReplayEvent::Kind::PadLost; break;
    }
    // Only what the kind carries, so that a replay read back compares equal.
    const bool pointer = r.kind == ReplayEvent::Kind::Down || r.kind == ReplayEvent::Kind::Move ||
                         r.kind == ReplayEvent::Kind::Up || r.kind == ReplayEvent::Kind::Cancel;
    const bool position = r.kind == ReplayEvent::Kind::Down || r.kind == ReplayEvent::Kind::Move ||
                          r.kind == ReplayEvent::Kind::Up || r.kind == ReplayEvent::Kind::Hover ||
                          r.kind == ReplayEvent::Kind::Stick;
    const bool key = r.kind == ReplayEvent::Kind::KeyDown || r.kind == ReplayEvent::Kind::KeyUp;
    if (!pointer) r.pointer = 0;
    if (!position) r.position = {0.0f, 0.0f};
    // Escape is the default of ReplayEvent::key, which the file's reader leaves in place for kinds
    // without a key.
    if (!key) r.key = Key::Escape;
    Add(r);
  });
  runtime_.SetFocusListener([this](bool focused) {
    ReplayEvent r;
    r.kind = ReplayEvent::Kind::Focus;
    r.focused = focused;
    Add(r);
  });
}

// Empty listeners replace the ones holding this, which would dangle after destruction. The Runtime
// must therefore outlive the recorder.
ReplayRecorder::~ReplayRecorder() {
  runtime_.GetInput().SetFeedListener({});
  runtime_.SetFocusListener({});
}

void ReplayRecorder::Add(ReplayEvent e) {
  if (runtime_.InFrame()) return;  // the game's own input: the replayed game makes it again
  // The count of frames already run: an event arriving after frame 12 gets 12 and is seen by frame
  // 13.
  e.frame = runtime_.GetTime().FrameCount();
  replay_.events.push_back(e);
}

void ReplayRecorder::Mark() {
  ReplayEvent r;
  r.kind = ReplayEvent::Kind::Mark;
  Add(r);
}

// Works on a copy, so recording goes on and a later call returns a longer replay.
Replay ReplayRecorder::Finish() const {
  Replay r = replay_;
  r.endFrame = runtime_.GetTime().FrameCount();
  return r;
}

// The replay is held by reference and must outlive the player.
ReplayPlayer::ReplayPlayer(Runtime& runtime, const Replay& replay) : runtime_(runtime), replay_(replay) {}

void ReplayPlayer::FeedDue() {
  const std::uint64_t frame = runtime_.GetTime().FrameCount();
  Input& input = runtime_.GetInput();
  // An event stamped 12 is fed once the count is 12, before frame 13 steps. With <= rather than
  // ==, events whose frame has already passed still go in, in recorded order.
  for (; next_ < replay_.events.size() && replay_.events[next_].frame <= frame; ++next_) {
    const ReplayEvent& e = replay_.events[next_];
    switch (e.kind) {
      case ReplayEvent::Kind::Down: input.PointerDown(e.pointer, e.position); break;
      case ReplayEvent::Kind::Move: input.PointerMove(e.pointer, e.position); break;
      case ReplayEvent::Kind::Up: input.PointerUp(e.pointer, e.position); break;
      case ReplayEvent::Kind::Cancel: input.PointerCancel(e.pointer); break;
      case ReplayEvent::Kind::Hover: input.MouseMove(e.position); break;
      case ReplayEvent::Kind::KeyDown: input.KeyDown(e.key); break;
      case ReplayEvent::Kind::KeyUp: input.KeyUp(e.key); break;
      case ReplayEvent::Kind::Stick: input.PadStickMove(e.position); break;
      case ReplayEvent::Kind::PadLost: input.PadLost(); break;
      case ReplayEvent::Kind::Focus: runtime_.SetApplicationFocus(e.focused); break;
      case ReplayEvent::Kind::Mark: break;
    }
  }
}

bool ReplayPlayer::Finished() const { return runtime_.GetTime().FrameCount() >= replay_.endFrame; }

}  // namespace engine
