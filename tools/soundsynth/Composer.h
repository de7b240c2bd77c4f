#pragma once
// Turns a Theme into a stereo loop: a melody written from the seed over the chords, the harmony,
// a bass line and the drum lanes, all rendered into a LoopBuffer so the seam is inaudible.

#include "soundsynth/Clip.h"
#include "soundsynth/Theme.h"

namespace tallowfen::soundsynth {

class Composer {
 public:
  // Throws std::invalid_argument for a theme that cannot make a loop (no chords, odd bar count).
  static Clip Render(const Theme& theme);
};

}  // namespace tallowfen::soundsynth
