#pragma once
// Audio: clips, the device that plays them (one per backend) and the AudioSource component the
// game plays through.

#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {

// A loaded sound. The backend keeps its decoded data behind `data`.
struct AudioClip {
  std::string name;  // resource path, e.g. "music/shoot"
  float length = 0.0f;  // seconds
  std::shared_ptr<void> data;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // A voice is one playing slot with its own volume and pause state.
  virtual int OpenVoice() = 0;
  virtual void CloseVoice(int voice) = 0;
  virtual void Play(int voice, const AudioClip& clip, bool loop, float volume) = 0;
  // Plays over whatever the voice plays; overlapping one-shots are fine.
  virtual void PlayOneShot(int voice, const AudioClip& clip, float volume) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Loads the clip behind a resource path (e.g. "music/shoot"); null when there is none.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;
  // Called once per frame by the backend (finished one-shots, loops).
  virtual void Tick(double /*realDt*/) {}
};

// Plays nothing and answers as if it had played; the default until a backend installs its own.
class NullAudioDevice : public AudioDevice {
 public:
  int OpenVoice() override { return next_++; }
  void CloseVoice(int) override {}
  void Play(int, const AudioClip&, bool, float) override {}
  void PlayOneShot(int, const AudioClip&, float) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  bool IsPlaying(int) const override { return false; }
  std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;

 private:
  int next_ = 1;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool mute = false;

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDestroy() override;

 private:
  int Voice();
  int voice_ = 0;
  float volume_ = 1.0f;
};

}  // namespace engine
