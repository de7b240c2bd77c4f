/*
 * Finds the music output on the singleton's node, adding one if absent, so later calls share it.
 */
#include "platform/BGMPlayer.h"

namespace tallowfen {

engine::AudioSource* BGMPlayer::GetAudioSource() {
  BGMPlayer& player = GetInstance();
  if (auto* source = player.GetComponent<engine::AudioSource>()) return source;
  return player.GetNode()->AddComponent<engine::AudioSource>();
}

}  // namespace tallowfen
