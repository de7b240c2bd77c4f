#pragma once
// A sound request carried by "PLAY_BGM" and "PLAY_EFFECT": the sound's name and whether it loops.

#include <string>
#include <utility>

namespace tallowfen {

struct MicData {
  std::string path;
  bool loop = false;

  MicData() = default;
  MicData(std::string filename, bool b) : path(std::move(filename)), loop(b) {}
};

}  // namespace tallowfen
