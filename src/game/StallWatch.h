#pragma once
// Notices a round that stops moving: whatever the round shows (its counters, its panels) is
// summed up in a signature each frame, and a signature that stays the same for `limit` game
// seconds while a round is up counts as stuck. Leaving the round resets the watch.

#include <string>

namespace tallowfen::app {

class StallWatch {
 public:
  explicit StallWatch(double limitSeconds = 60.0) : limit_(limitSeconds) {}

  // True when the round has been stuck for the limit (and stays true until it moves).
  bool Observe(bool inRound, const std::string& signature, double gameSeconds);
  double StillFor(double gameSeconds) const { return watching_ ? gameSeconds - since_ : 0.0; }

 private:
  double limit_;
  bool watching_ = false;
  std::string last_;
  double since_ = 0.0;
};

}  // namespace tallowfen::app
