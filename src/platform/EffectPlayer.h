#pragma once
// The effects output: one audio output on its own hidden object that lives for the whole run.

#include "core/BaseAllSceneSingleton.h"
#include "engine/Audio.h"

namespace tallowfen {

class EffectPlayer : public BaseAllSceneSingleton<EffectPlayer> {
 public:
  // The output, making the object (and the output on it) when needed.
  static engine::AudioSource* GetAudioSource();
};

}  // namespace tallowfen
