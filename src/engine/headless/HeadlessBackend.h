#pragma once
// The headless backend: steps a Runtime at a fixed time step with scripted input and records
// what would have been heard. Tests, simulations, benchmarks and the demo without a display run
// the very same game through it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Input.h"
#include "engine/headless/RecordingAudioDevice.h"

namespace engine {
class Runtime;
}

namespace engine::headless {

class HeadlessBackend {
 public:
  static constexpr double kDefaultDt = 1.0 / 60.0;

  // Installs a recording audio device in the runtime.
  explicit HeadlessBackend(Runtime& runtime, double dt = kDefaultDt);

  Runtime& GetRuntime() const { return runtime_; }
  double Dt() const { return dt_; }
  // Frames stepped so far.
  std::uint64_t Frame() const;

  // One frame: the input scripted for it, then the Runtime's frame.
  void Step();
  void RunFrames(int frames);
  // As many whole frames as fit in the seconds (at least one when seconds > 0).
  void RunSeconds(double seconds);
  // Steps until the condition holds (checked after each frame) or maxFrames have run; true
  // when it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);

  // Input for the next frame.
  void Press(glm::vec2 position, int pointer = 0);
  void Move(glm::vec2 position, int pointer = 0);
  // The mouse moves with no button down (it hovers).
  void Hover(glm::vec2 position);
  void Release(glm::vec2 position, int pointer = 0);
  void PressKey(Key key);

  // Input scripted for a given frame number (the frame that will see it, as Frame() counts
  // after it ran).
  void PressAt(std::uint64_t frame, glm::vec2 position, int pointer = 0);
  void MoveAt(std::uint64_t frame, glm::vec2 position, int pointer = 0);
  void ReleaseAt(std::uint64_t frame, glm::vec2 position, int pointer = 0);
  void KeyAt(std::uint64_t frame, Key key);

  RecordingAudioDevice& Audio() const { return *audio_; }

 private:
  struct Scripted {
    std::uint64_t frame;
    std::function<void(Input&)> apply;
  };

  Runtime& runtime_;
  double dt_;
  RecordingAudioDevice* audio_;
  std::vector<Scripted> script_;
};

}  // namespace engine::headless
