#pragma once
// The headless audio device: plays nothing, remembers everything it was asked to play, so tests
// can check what a player would have heard and when.

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine {
class Runtime;
}

namespace engine::headless {

struct SoundEvent {
  enum class Action { Play, OneShot, Pause, Resume, Stop };
  std::uint64_t frame = 0;
  int voice = 0;
  Action action = Action::Play;
  std::string clip;  // resource path, e.g. "music/shoot"
  bool loop = false;
  float volume = 1.0f;
};

class RecordingAudioDevice : public AudioDevice {
 public:
  explicit RecordingAudioDevice(Runtime& runtime) : runtime_(runtime) {}

  int OpenVoice() override;
  void CloseVoice(int voice) override;
  void Play(int voice, const AudioClip& clip, bool loop, float volume) override;
  void PlayOneShot(int voice, const AudioClip& clip, float volume) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
  void Tick(double realDt) override;

  const std::vector<SoundEvent>& Events() const { return events_; }
  // Clip paths of the Play and OneShot events, in order.
  std::vector<std::string> PlayedClips() const;
  void Clear() { events_.clear(); }

 private:
  struct VoiceState {
    bool playing = false;
    bool paused = false;
    bool loop = false;
    double remaining = 0.0;
    float volume = 1.0f;
  };
  void Record(int voice, SoundEvent::Action action, const std::string& clip, bool loop, float volume);

  Runtime& runtime_;
  std::map<int, VoiceState> voices_;
  std::vector<SoundEvent> events_;
  int nextVoice_ = 1;
};

}  // namespace engine::headless
