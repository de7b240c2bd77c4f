#pragma once
// Soft percussion for the music: short noise and sine hits, each ending on silence.

#include <vector>

#include "soundsynth/Noise.h"

namespace tallowfen::soundsynth {

enum class DrumKind { Kick, Hat, Shaker, Rim };

class Drum {
 public:
  static std::vector<float> Hit(DrumKind kind, Noise& noise);
};

}  // namespace tallowfen::soundsynth
