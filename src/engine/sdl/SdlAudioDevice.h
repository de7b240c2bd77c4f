#pragma once
// Sound through SDL2_mixer. Every voice (an AudioSource) owns a main channel for Play and any
// number of channels for overlapping one-shots; channels are handed out by this device, never
// by the mixer, so a channel freed by one voice cannot be silently shared by two.
// Without a sound device the mixer stays closed and every call keeps the same bookkeeping
// (what plays, for how long) in silence: the game runs the same either way.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace engine::sdl {

class SdlAudioDevice : public AudioDevice {
 public:
  // Tries to open the mixer; logs one line and stays silent when it cannot.
  explicit SdlAudioDevice(std::filesystem::path assetsDir);
  ~SdlAudioDevice() override;

  bool Audible() const { return mixer_ != nullptr; }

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

  // Channels in use by one-shots of a voice (tests).
  int OneShotCount(int voice) const;

  struct Mixer;  // the open SDL_mixer, shared with the clips' chunks so it outlives them

 private:
  struct Sound {
    int channel = -1;        // mixer channel, -1 when silent
    double remaining = 0.0;  // seconds left (silent bookkeeping and for channels too)
    bool loop = false;
  };
  struct Voice {
    Sound main;
    bool mainActive = false;
    std::vector<Sound> oneShots;
    bool paused = false;
    float volume = 1.0f;
  };

  int TakeChannel();
  void ReleaseChannel(Sound& sound);
  void StartSound(Sound& sound, const AudioClip& clip, bool loop, float volume, bool paused);
  bool SoundAlive(const Sound& sound) const;

  std::filesystem::path assets_;
  std::shared_ptr<Mixer> mixer_;
  std::map<int, Voice> voices_;
  std::vector<bool> channelTaken_;
  int nextVoice_ = 1;
};

}  // namespace engine::sdl
