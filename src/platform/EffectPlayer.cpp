/*
 * Returns the effects output from the singleton's node, adding an audio source when the node has
 * none.
 */
#include "platform/EffectPlayer.h"

namespace tallowfen {

engine::AudioSource* EffectPlayer::GetAudioSource() {
  EffectPlayer& player = GetInstance();
  if (auto* source = player.GetComponent<engine::AudioSource>()) return source;
  return player.GetNode()->AddComponent<engine::AudioSource>();
}

}  // namespace tallowfen
