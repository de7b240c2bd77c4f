#pragma once
// Recording a run's input into a Replay and feeding it back. Both stand at the engine's input
// boundary: what a backend (or the monkey) hands the Input and the focus between frames. Input the
// game queues itself during a frame (the built-in player's touches) is not recorded: the replayed
// game makes it again.

#include <cstddef>
#include <cstdint>

#include "engine/ReplayFile.h"

namespace engine {

class Runtime;

// The Runtime's clock, from `start` on, moves with the run's real time (its frames' steps) instead
// of the wall: a recorded run and its replay see the same day and the same second at every frame.
void RunClockFrom(Runtime& runtime, std::int64_t start);

class ReplayRecorder {
 public:
  // Starts listening; `header` gives everything but the events and the last frame.
  ReplayRecorder(Runtime& runtime, Replay header);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Marks the moment (after the last frame stepped) in the replay.
  void Mark();
  // The replay of the run so far: it ends after the last frame stepped.
  Replay Finish() const;
  std::size_t Events() const { return replay_.events.size(); }

 private:
  void Add(ReplayEvent e);

  Runtime& runtime_;
  Replay replay_;
};

class ReplayPlayer {
 public:
  ReplayPlayer(Runtime& runtime, const Replay& replay);

  // Feeds the input due before the next frame; call it before every step.
  void FeedDue();
  // The run has stepped the replay's last frame.
  bool Finished() const;
  std::uint64_t EndFrame() const { return replay_.endFrame; }

 private:
  Runtime& runtime_;
  const Replay& replay_;
  std::size_t next_ = 0;
};

}  // namespace engine
