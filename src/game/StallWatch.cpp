/*
 * Measures a round's stillness from the last signature change.
 */
#include "game/StallWatch.h"

namespace tallowfen::app {

bool StallWatch::Observe(bool inRound, const std::string& signature, double gameSeconds) {
  if (!inRound) {
    watching_ = false;
    return false;
  }
  // A new round restarts the clock even when its signature matches.
  if (!watching_ || signature != last_) {
    watching_ = true;
    last_ = signature;
    since_ = gameSeconds;
    return false;
  }
  return gameSeconds - since_ >= limit_;
}

}  // namespace tallowfen::app
