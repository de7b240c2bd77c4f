#pragma once
// Frame time as the game sees it. Time is an input: the backend hands each frame's real step
// to the Runtime; nothing here reads a clock.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled step of the current frame (unscaled step × time scale).
  float DeltaTime() const { return static_cast<float>(delta_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float TimeScale() const { return static_cast<float>(scale_); }
  void SetTimeScale(float scale) { scale_ = scale < 0.0f ? 0.0 : scale; }
  // Frames begun so far; the first frame is number 1.
  std::uint64_t FrameCount() const { return frame_; }
  // Game seconds (scaled) and real seconds (unscaled) since the run began.
  double GameTime() const { return time_; }
  double RealTime() const { return unscaledTime_; }

  // Called by the Runtime at the start of every frame.
  void BeginFrame(double unscaledDt) {
    ++frame_;
    unscaledDelta_ = unscaledDt;
    delta_ = unscaledDt * scale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
  }

 private:
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double scale_ = 1.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
