/*
 * Keeps a table of voices, each with one main sound and a list of one-shots, and plays them on
 * mixer channels it hands out itself. Starting a sound takes a channel and releasing it gives the
 * channel back. A sound that gets no channel counts down its clip's length instead, so callers see
 * the same behaviour either way. Tick advances those countdowns and clears away finished sounds,
 * so it has to keep running for the channels of ended one-shots to come free.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SoundFiles.h"

namespace engine::sdl {

// Built only after both SDL audio and the mixer have opened, so the destructor undoes exactly
// those steps in reverse. A copy would close them twice, hence the deleted copying.
struct SdlAudioDevice::Mixer {
  Mixer() = default;
  ~Mixer() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
};

namespace {

constexpr int kInitialChannels = 16;

// Out-of-range volumes are clamped first; 0.5 becomes 64 of the mixer's 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::filesystem::path assetsDir) : assets_(std::move(assetsDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("audio: no sound device ({}); playing silently", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warn("audio: cannot open the mixer ({}); playing silently", Mix_GetError());
    // The subsystem did start, and there is no Mixer yet whose destructor would shut it down.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_ = std::make_shared<Mixer>();
  channelTaken_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), false);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Loaded clips can keep the Mixer open after the device is gone, so its destructor may run too
  // late to silence the channels.
  if (mixer_) Mix_HaltChannel(-1);
}

int SdlAudioDevice::TakeChannel() {
  if (!mixer_) return -1;
  for (std::size_t i = 0; i < channelTaken_.size(); ++i)
    if (!channelTaken_[i]) {
      channelTaken_[i] = true;
      return static_cast<int>(i);
    }
  // All busy: grow rather than cut a sound short.
  const int before = static_cast<int>(channelTaken_.size());
  // With all 16 channels taken this asks for 32, hands out channel 16 and leaves 17 to 31 free.
  // The table follows the count the mixer really gives; if that did not grow, the sound runs
  // silently.
  const int now = Mix_AllocateChannels(std::max(before * 2, kInitialChannels));
  channelTaken_.resize(static_cast<std::size_t>(now), false);
  if (now <= before) return -1;
  channelTaken_[static_cast<std::size_t>(before)] = true;
  return before;
}

void SdlAudioDevice::ReleaseChannel(Sound& sound) {
  if (sound.channel >= 0) {
    Mix_HaltChannel(sound.channel);
    channelTaken_[static_cast<std::size_t>(sound.channel)] = false;
  }
  // The reset also zeroes the remaining time, which is what lets Tick erase a released one-shot.
  sound = {};
}

void SdlAudioDevice::StartSound(Sound& sound, const AudioClip& clip, bool loop, float volume, bool paused) {
  sound.loop = loop;
  // Set before the early returns, so a sound without a channel still lasts as long as its clip.
  sound.remaining = clip.length;
  auto* chunk = static_cast<Mix_Chunk*>(clip.data.get());
  if (!mixer_ || !chunk) return;
  sound.channel = TakeChannel();
  if (sound.channel < 0) return;
  Mix_Volume(sound.channel, MixVolume(volume));
  if (Mix_PlayChannel(sound.channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warn("audio: cannot play \"{}\" ({})", clip.name, Mix_GetError());
    channelTaken_[static_cast<std::size_t>(sound.channel)] = false;
    sound.channel = -1;
    return;
  }
  if (paused) Mix_Pause(sound.channel);
}

// A loop lasts until it is released. Mix_Playing counts a paused channel as playing, so a pause
// does not end a sound.
bool SdlAudioDevice::SoundAlive(const Sound& sound) const {
  if (sound.loop) return true;
  if (sound.channel >= 0) return Mix_Playing(sound.channel) != 0;
  return sound.remaining > 0.0;
}

int SdlAudioDevice::OpenVoice() {
  voices_[nextVoice_] = {};
  return nextVoice_++;
}

void SdlAudioDevice::CloseVoice(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  ReleaseChannel(it->second.main);
  for (auto& s : it->second.oneShots) ReleaseChannel(s);
  voices_.erase(it);
}

void SdlAudioDevice::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  // An unknown id gets a fresh voice here, whereas Pause, Resume and Stop ignore one.
  Voice& v = voices_[voice];
  ReleaseChannel(v.main);
  // Play restarts a paused voice, as it would on a real output.
  v.paused = false;
  for (auto& s : v.oneShots)
    if (s.channel >= 0) Mix_Resume(s.channel);
  v.volume = volume;
  v.mainActive = true;
  StartSound(v.main, clip, loop, volume, false);
}

void SdlAudioDevice::PlayOneShot(int voice, const AudioClip& clip, float volume) {
  Voice& v = voices_[voice];
  Sound s;
  StartSound(s, clip, false, volume, v.paused);
  v.oneShots.push_back(s);
}

void SdlAudioDevice::Pause(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused) return;
  it->second.paused = true;
  if (it->second.main.channel >= 0) Mix_Pause(it->second.main.channel);
  for (auto& s : it->second.oneShots)
    if (s.channel >= 0) Mix_Pause(s.channel);
}

void SdlAudioDevice::Resume(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  if (it->second.main.channel >= 0) Mix_Resume(it->second.main.channel);
  for (auto& s : it->second.oneShots)
    if (s.channel >= 0) Mix_Resume(s.channel);
}

void SdlAudioDevice::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  ReleaseChannel(it->second.main);
  it->second.mainActive = false;
  it->second.paused = false;
  for (auto& s : it->second.oneShots) ReleaseChannel(s);
  it->second.oneShots.clear();
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  Voice& v = voices_[voice];
  v.volume = volume;
  // One-shots already running keep the volume they started with.
  if (v.main.channel >= 0) Mix_Volume(v.main.channel, MixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused || !it->second.mainActive) return false;
  return SoundAlive(it->second.main);
}

int SdlAudioDevice::OneShotCount(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : static_cast<int>(it->second.oneShots.size());
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(const std::string& path) {
  const auto file = FindSoundFile(assets_, path);
  if (!file) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  clip->length = SoundLengthSeconds(*file);
  if (mixer_) {
    Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) {
      Log::Warn("audio: cannot load \"{}\" ({})", file->string(), Mix_GetError());
      // The clip keeps its name and length; with no data, StartSound plays it as silence.
      return clip;
    }
    if (clip->length <= 0.0f) {
      int freq = 0, channels = 0;
      Uint16 format = 0;
      Mix_QuerySpec(&freq, &format, &channels);
      // The low byte of an SDL audio format is its sample size in bits. The chunk is already
      // converted to the output format, so at 44100 Hz, two channels and 16 bits, 352800 bytes at
      // 176400 a second make 2 seconds.
      const int bytesPerSample = (format & 0xFF) / 8;
      if (freq > 0 && channels > 0 && bytesPerSample > 0)
        clip->length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * bytesPerSample);
    }
    // The chunk keeps the mixer open until it is freed, whoever releases the last reference.
    clip->data = std::shared_ptr<void>(chunk, [mixer = mixer_](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  }
  return clip;
}

void SdlAudioDevice::Tick(double realDt) {
  for (auto& [id, v] : voices_) {
    // Skipping a paused voice freezes its silent countdowns as well.
    if (v.paused) continue;
    auto count = [&](Sound& s) {
      // With 0.5 s left and steps of 0.2 s, a silent sound ends on the third tick.
      if (s.channel < 0 && !s.loop) s.remaining -= realDt;
    };
    count(v.main);
    if (v.mainActive && !SoundAlive(v.main)) {
      ReleaseChannel(v.main);
      v.mainActive = false;
    }
    for (auto& s : v.oneShots) count(s);
    for (auto& s : v.oneShots)
      if (!SoundAlive(s)) ReleaseChannel(s);
    std::erase_if(v.oneShots, [](const Sound& s) { return s.channel < 0 && s.remaining <= 0.0; });
  }
}

}  // namespace engine::sdl
