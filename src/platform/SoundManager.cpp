/*
 * Turns sound requests into playback on two outputs, one for music and one for effects. Init reads
 * the stored switches and subscribes the two message handlers, which fetch the clip through the
 * cache and hand over to PlayBGM or PlayEffect. Switches and volume settings are tied together: a
 * volume change can flip a switch, and opening a switch can raise the volume. Mute sits on top and
 * leaves both as they are.
 */
#include "platform/SoundManager.h"

#include <algorithm>

#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "platform/BGMPlayer.h"
#include "platform/EffectPlayer.h"
#include "core/MicData.h"
#include "core/Settings.h"

namespace tallowfen {
namespace {

constexpr const char* kMusicKey = "music";
constexpr const char* kEffectKey = "effect";
constexpr const char* kMuteKey = "mute";

// The pointer form of any_cast gives null for an empty any or another type instead of throwing.
// The result points into data and must not outlive it.
const MicData* AsMicData(const std::any& data, const char* message) {
  const auto* mic = std::any_cast<MicData>(&data);
  if (!mic) engine::Log::Warn("SoundManager: {} without a sound request ignored", message);
  return mic;
}

}  // namespace

SoundManager& SoundManager::GetInstance() {
  auto& manager = engine::Runtime::Current().Global<SoundManager>();
  if (!manager.initialised_) manager.Init();
  return manager;
}

void SoundManager::Init() {
  // Set before the rest, so a GetInstance call reached from inside Init returns the manager
  // instead of starting Init again.
  initialised_ = true;
  bgm = BGMPlayer::GetAudioSource();
  eff = EffectPlayer::GetAudioSource();
  auto& prefs = engine::Runtime::Current().Prefs();
  music = prefs.HasKey(kMusicKey) ? prefs.GetInt(kMusicKey) : 1;
  effect = prefs.HasKey(kEffectKey) ? prefs.GetInt(kEffectKey) : 1;
  muted_ = prefs.HasKey(kMuteKey) && prefs.GetInt(kMuteKey) != 0;
  // A volume of 0 is the switch off, whatever the switch says.
  if (Settings::GetInstance().MusicVolume() == 0) music = 0;
  if (Settings::GetInstance().EffectVolume() == 0) effect = 0;
  ApplyBgmVolume();
  subscriptions_.Clear();  // a second Init subscribes once, not twice
  subscriptions_.Add(MsgDefine::PLAY_BGM, this, &SoundManager::PlayBgmMsg);
  subscriptions_.Add(MsgDefine::PLAY_EFFECT, this, &SoundManager::PlayEffectMsg);
}

engine::AudioSource& SoundManager::Bgm() {
  if (!bgm) bgm = BGMPlayer::GetAudioSource();
  return *bgm;
}

engine::AudioSource& SoundManager::Eff() {
  if (!eff) eff = EffectPlayer::GetAudioSource();
  return *eff;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClip(const std::string& name) {
  if (name.empty()) return nullptr;
  if (auto it = audioClips.find(name); it != audioClips.end()) return it->second;
  auto clip = engine::Runtime::Current().Audio().LoadClip("music/" + name);
  if (!clip) engine::Log::Warn("SoundManager: there is no sound music/{}; it stays silent", name);
  audioClips.emplace(name, clip);
  return clip;
}

// A request for the path held in BgmName is dropped before any lookup. A path without a resource
// still gets through: its empty clip differs from the current one, so the music playing now stops.
void SoundManager::PlayBgmMsg(const std::any& data) {
  const MicData* mic = AsMicData(data, MsgDefine::PLAY_BGM);
  if (!mic || mic->path.empty() || mic->path == BGMPlayer::GetInstance().BgmName) return;
  auto clip = GetAudioClip(mic->path);
  engine::AudioSource& out = Bgm();
  // A new view's music replaces the old one; the same music carries on uninterrupted.
  if (out.clip != clip) {
    out.Stop();
    out.clip = clip;
  }
  // Kept even when music is off, so switching music on later plays it the way it was asked for.
  out.loop = mic->loop;
  PlayBGM(mic->loop);
}

void SoundManager::PlayBGM(bool loop) {
  engine::AudioSource& out = Bgm();
  // After a clip change PlayBgmMsg has already called Stop, so Play follows here; with the same
  // clip still running, this return lets it go on.
  if (music != 1 || out.IsPlaying()) return;
  out.loop = loop;
  out.Play();
}

void SoundManager::PlayEffectMsg(const std::any& data) {
  const MicData* mic = AsMicData(data, MsgDefine::PLAY_EFFECT);
  if (!mic || mic->path.empty()) return;
  auto clip = GetAudioClip(mic->path);
  // Set even when effects are off, because PlayEffect without a clip plays whatever the output
  // holds.
  Eff().clip = clip;
  PlayEffect(clip, 1.0f, mic->loop);
}

void SoundManager::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale, bool loop) {
  if (!EffectsAudible()) return;
  engine::AudioSource& out = Eff();
  // The volume takes two routes: a one-shot carries it as its scale, so 0.5 at a 40 % setting
  // gives 0.2, while a replay sets the output's own volume from the setting alone.
  if (clip)
    out.PlayOneShot(clip, volumeScale * EffectShare());
  else {
    out.SetVolume(EffectShare());
    out.Play();
  }
  out.loop = loop;
}

void SoundManager::PauseBGM() { Bgm().Pause(); }
void SoundManager::ResumeBGM() { Bgm().UnPause(); }
void SoundManager::SetBGMVolume(float v) {
  bgmLevel_ = std::clamp(v, 0.0f, 1.0f);
  ApplyBgmVolume();
}

// The level from SetBGMVolume multiplies the player's setting: 0.5 at 60 % gives 0.3. Whatever
// changes one of the factors has to call this again.
void SoundManager::ApplyBgmVolume() {
  const float share = static_cast<float>(Settings::GetInstance().MusicVolume()) / 100.0f;
  Bgm().SetVolume(muted_ ? 0.0f : bgmLevel_ * share);
}

float SoundManager::EffectShare() const { return static_cast<float>(Settings::GetInstance().EffectVolume()) / 100.0f; }

void SoundManager::SetMusicVolume(int percent) {
  Settings& settings = Settings::GetInstance();
  settings.SetMusicVolume(percent);
  // Tests the value Settings holds after the call, not percent. OpenBGM below then finds it above
  // 0 and does not reset it to 100.
  if (settings.MusicVolume() == 0 && music == 1) CloseBGM();
  if (settings.MusicVolume() > 0 && music != 1) {
    OpenBGM();
    PlayBGM(Bgm().loop);
  }
  ApplyBgmVolume();
}

void SoundManager::SetEffectVolume(int percent) {
  Settings& settings = Settings::GetInstance();
  settings.SetEffectVolume(percent);
  if (settings.EffectVolume() == 0 && effect == 1) CloseEffect();
  if (settings.EffectVolume() > 0 && effect != 1) OpenEffect();
}

void SoundManager::SetMuted(bool muted) {
  muted_ = muted;
  engine::Runtime::Current().Prefs().SetInt(kMuteKey, muted ? 1 : 0);
  // The music plays on unheard, so unmuting picks it up where it is.
  ApplyBgmVolume();
  if (muted) StopEffect();
  engine::Log::Info("SoundManager: sound {}", muted ? "muted" : "unmuted");
}
void SoundManager::StopEffect() { Eff().Stop(); }

// The volume is raised along with the switch, since a stored switch of 1 with a volume of 0 would
// be read as off by the next Init.
void SoundManager::OpenBGM() {
  if (Settings::GetInstance().MusicVolume() == 0) Settings::GetInstance().SetMusicVolume(100);
  ApplyBgmVolume();
  Bgm().Play();
  music = 1;
  engine::Runtime::Current().Prefs().SetInt(kMusicKey, 1);
}

void SoundManager::CloseBGM() {
  Bgm().Stop();
  music = 0;
  engine::Runtime::Current().Prefs().SetInt(kMusicKey, 0);
}

void SoundManager::OpenEffect() {
  if (Settings::GetInstance().EffectVolume() == 0) Settings::GetInstance().SetEffectVolume(100);
  effect = 1;
  engine::Runtime::Current().Prefs().SetInt(kEffectKey, 1);
}

void SoundManager::CloseEffect() {
  effect = 0;
  engine::Runtime::Current().Prefs().SetInt(kEffectKey, 0);
}

}  // namespace tallowfen
