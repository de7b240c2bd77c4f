/*
 * Plays a node's sounds through the runtime's audio device. A source opens its voice on the first
 * sound it plays and keeps it until it is destroyed; until then voice_ is 0 and pausing, stopping
 * or setting the volume never reaches the device.
 */
#include "engine/Audio.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

std::shared_ptr<AudioClip> NullAudioDevice::LoadClip(const std::string& path) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  return clip;
}

int AudioSource::Voice() {
  if (voice_ == 0) voice_ = GetNode()->GetScene().GetRuntime().Audio().OpenVoice();
  return voice_;
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  // The device learns of mute only here and when a sound starts; changing the field alone does not
  // alter a playing sound.
  if (voice_) GetNode()->GetScene().GetRuntime().Audio().SetVolume(voice_, mute ? 0.0f : volume_);
}

void AudioSource::Play() {
  if (!clip) return;
  GetNode()->GetScene().GetRuntime().Audio().Play(Voice(), *clip, loop, mute ? 0.0f : volume_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  GetNode()->GetScene().GetRuntime().Audio().PlayOneShot(Voice(), *oneShot, mute ? 0.0f : volume_ * volumeScale);
}

void AudioSource::Pause() {
  if (voice_) GetNode()->GetScene().GetRuntime().Audio().Pause(voice_);
}

void AudioSource::UnPause() {
  if (voice_) GetNode()->GetScene().GetRuntime().Audio().Resume(voice_);
}

void AudioSource::Stop() {
  if (voice_) GetNode()->GetScene().GetRuntime().Audio().Stop(voice_);
}

bool AudioSource::IsPlaying() const {
  return voice_ && GetNode()->GetScene().GetRuntime().Audio().IsPlaying(voice_);
}

void AudioSource::OnDestroy() {
  if (voice_) {
    auto& audio = GetNode()->GetScene().GetRuntime().Audio();
    audio.Stop(voice_);
    audio.CloseVoice(voice_);
    // Back to 0, so no later call uses the closed voice.
    voice_ = 0;
  }
}

}  // namespace engine
