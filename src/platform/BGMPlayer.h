#pragma once
// The music output: one audio output on its own hidden object that lives for the whole run.

#include <string>

#include "core/BaseAllSceneSingleton.h"
#include "engine/Audio.h"

namespace tallowfen {

class BGMPlayer : public BaseAllSceneSingleton<BGMPlayer> {
 public:
  // The output, making the object (and the output on it) when needed.
  static engine::AudioSource* GetAudioSource();

  // A music name that a request must differ from to be played; nothing sets it.
  std::string BgmName;
};

}  // namespace tallowfen
