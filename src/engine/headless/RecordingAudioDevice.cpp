/*
 * Stands in for real audio output by keeping a small state per voice and an ordered log of sound
 * events. Play starts a countdown from the clip's length, and Tick runs it down, so IsPlaying
 * changes over time without any sound. Pause, Resume and Stop log an event only when the voice's
 * state lets them act. Each event carries the runtime's frame count at the moment of the call.
 */
#include "engine/headless/RecordingAudioDevice.h"

#include <filesystem>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SoundFiles.h"

namespace engine::headless {

int RecordingAudioDevice::OpenVoice() {
  // Ids count up from 1 and are not reused after CloseVoice, so logged events stay unambiguous.
  voices_[nextVoice_] = {};
  return nextVoice_++;
}

void RecordingAudioDevice::CloseVoice(int voice) { voices_.erase(voice); }

void RecordingAudioDevice::Record(int voice, SoundEvent::Action action, const std::string& clip, bool loop,
                                  float volume) {
  events_.push_back({runtime_.GetTime().FrameCount(), voice, action, clip, loop, volume});
}

void RecordingAudioDevice::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  auto& v = voices_[voice];
  v.playing = true;
  v.paused = false;
  v.loop = loop;
  // Replaying a voice restarts its countdown in full.
  v.remaining = clip.length;
  v.volume = volume;
  Record(voice, SoundEvent::Action::Play, clip.name, loop, volume);
}

void RecordingAudioDevice::PlayOneShot(int voice, const AudioClip& clip, float volume) {
  // The voice's state is untouched: a one-shot neither interrupts its clip nor shows in IsPlaying.
  Record(voice, SoundEvent::Action::OneShot, clip.name, false, volume);
}

void RecordingAudioDevice::Pause(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.playing) return;
  it->second.paused = true;
  Record(voice, SoundEvent::Action::Pause, {}, it->second.loop, it->second.volume);
}

void RecordingAudioDevice::Resume(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  Record(voice, SoundEvent::Action::Resume, {}, it->second.loop, it->second.volume);
}

void RecordingAudioDevice::Stop(int voice) {
  auto it = voices_.find(voice);
  // A clip that already ran out in Tick logs no Stop.
  if (it == voices_.end() || !it->second.playing) return;
  it->second.playing = false;
  it->second.paused = false;
  Record(voice, SoundEvent::Action::Stop, {}, false, it->second.volume);
}

// Not logged itself; later Pause, Resume and Stop events carry the new volume.
void RecordingAudioDevice::SetVolume(int voice, float volume) { voices_[voice].volume = volume; }

bool RecordingAudioDevice::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing && !it->second.paused;
}

std::shared_ptr<AudioClip> RecordingAudioDevice::LoadClip(const std::string& path) {
  const auto file = FindSoundFile(runtime_.GetFiles().AssetsDir(), path);
  if (!file) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  // The requested path, not the file found, is what events report.
  clip->name = path;
  clip->length = SoundLengthSeconds(*file);
  // Played anyway, as the window backend plays an unloadable clip: silently, for no time.
  if (clip->length <= 0.0f) Log::Warn("audio: \"{}\" holds no readable sound", file->string());
  return clip;
}

void RecordingAudioDevice::Tick(double realDt) {
  for (auto& [id, v] : voices_) {
    if (!v.playing || v.paused || v.loop) continue;
    // At 1/60 s steps a 0.04 s clip ends on the third tick, with no event logged.
    v.remaining -= realDt;
    if (v.remaining <= 0.0) v.playing = false;
  }
}

std::vector<std::string> RecordingAudioDevice::PlayedClips() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.action == SoundEvent::Action::Play || e.action == SoundEvent::Action::OneShot) out.push_back(e.clip);
  return out;
}

}  // namespace engine::headless
