/*
 * Drives a Runtime without a display by feeding it input and stepping it with a fixed dt. Press,
 * Move, Hover, Release and PressKey write to the runtime's Input at once, so the next Step sees
 * them, while PressAt and its siblings queue closures in script_ that Step applies just before the
 * frame they name. The Run methods advance only through Step, so scripted input works under them
 * too.
 */
#include "engine/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace engine::headless {

HeadlessBackend::HeadlessBackend(Runtime& runtime, double dt) : runtime_(runtime), dt_(dt > 0 ? dt : kDefaultDt) {
  // The runtime takes ownership of the device. audio_ is a plain pointer to it, taken before the
  // move empties the unique_ptr, and holds only while the runtime keeps this device.
  auto device = std::make_unique<RecordingAudioDevice>(runtime);
  audio_ = device.get();
  runtime_.SetAudioDevice(std::move(device));
}

std::uint64_t HeadlessBackend::Frame() const { return runtime_.GetTime().FrameCount(); }

void HeadlessBackend::Step() {
  // With 10 frames done this step is frame 11; an event scripted for frame 3 by then is late, but
  // is still applied now.
  const std::uint64_t next = Frame() + 1;
  // Stable: events scripted for the same frame keep their order.
  std::vector<Scripted> due;
  std::vector<Scripted> rest;
  for (auto& s : script_) (s.frame <= next ? due : rest).push_back(std::move(s));
  script_ = std::move(rest);
  for (auto& s : due) s.apply(runtime_.GetInput());
  runtime_.Step(dt_);
}

void HeadlessBackend::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void HeadlessBackend::RunSeconds(double seconds) {
  if (seconds <= 0) return;
  // Rounds to the nearest frame: at 1/60, 0.995 s is 59.7 and runs 60 frames, while 0.001 s rounds
  // to 0 and is raised to 1.
  const int frames = std::max(1, static_cast<int>(std::llround(seconds / dt_)));
  RunFrames(frames);
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  // Tested before the first step, so a condition that already holds costs no frame.
  if (condition()) return true;
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (condition()) return true;
  }
  return false;
}

void HeadlessBackend::Press(glm::vec2 p, int pointer) { runtime_.GetInput().PointerDown(pointer, p); }
void HeadlessBackend::Move(glm::vec2 p, int pointer) { runtime_.GetInput().PointerMove(pointer, p); }
void HeadlessBackend::Hover(glm::vec2 p) { runtime_.GetInput().MouseMove(p); }
void HeadlessBackend::Release(glm::vec2 p, int pointer) { runtime_.GetInput().PointerUp(pointer, p); }
void HeadlessBackend::PressKey(Key key) {
  runtime_.GetInput().KeyDown(key);
  runtime_.GetInput().KeyUp(key);
}

void HeadlessBackend::PressAt(std::uint64_t frame, glm::vec2 p, int pointer) {
  script_.push_back({frame, [p, pointer](Input& in) { in.PointerDown(pointer, p); }});
}
void HeadlessBackend::MoveAt(std::uint64_t frame, glm::vec2 p, int pointer) {
  script_.push_back({frame, [p, pointer](Input& in) { in.PointerMove(pointer, p); }});
}
void HeadlessBackend::ReleaseAt(std::uint64_t frame, glm::vec2 p, int pointer) {
  script_.push_back({frame, [p, pointer](Input& in) { in.PointerUp(pointer, p); }});
}
void HeadlessBackend::KeyAt(std::uint64_t frame, Key key) {
  script_.push_back({frame, [key](Input& in) {
                       in.KeyDown(key);
                       in.KeyUp(key);
                     }});
}

}  // namespace engine::headless
