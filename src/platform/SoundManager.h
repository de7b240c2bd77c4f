#pragma once
// Music and sound effects: the two outputs, the player's two switches (kept in the preferences
// "music" and "effect", on when absent) and the clips loaded so far. Most sounds are asked for by
// "PLAY_BGM" and "PLAY_EFFECT" messages carrying a MicData.

#include <any>
#include <map>
#include <memory>
#include <string>

#include "core/MsgSubscription.h"
#include "engine/Audio.h"
#include "engine/Object.h"

namespace tallowfen {

class SoundManager {
 public:
  // The run's instance; the first call runs Init.
  static SoundManager& GetInstance();

  engine::Handle<engine::AudioSource> bgm;
  engine::Handle<engine::AudioSource> eff;
  int music = 1;
  int effect = 1;
  // Name → clip, also for names without a resource (an empty clip), so each loads once.
  std::map<std::string, std::shared_ptr<engine::AudioClip>> audioClips;

  void Init();

  // The clip of "music/" + name, loaded on first use; empty for an empty name or a missing
  // resource.
  std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& name);

  // Handlers of "PLAY_BGM" and "PLAY_EFFECT"; data is a MicData.
  void PlayBgmMsg(const std::any& data);
  void PlayEffectMsg(const std::any& data);

  // Starts the music output if music is on and it is not playing already.
  void PlayBGM(bool loop);
  // One shot over whatever the effects output plays (with no clip: its current clip again).
  void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale, bool loop);

  void PauseBGM();
  void ResumeBGM();
  void SetBGMVolume(float v);
  void StopEffect();

  void OpenBGM();
  void CloseBGM();
  void OpenEffect();
  void CloseEffect();
  bool isBGMOpen() const { return music != 0; }
  bool isEffectOpen() const { return effect != 0; }

  // Everything silenced at once (the M key), the switches kept as they are; stored in the
  // preference "mute", so a muted game starts muted.
  bool IsMuted() const { return muted_; }
  void SetMuted(bool muted);
  // Effects are heard: switched on and not muted.
  bool EffectsAudible() const { return effect == 1 && !muted_; }
  // The effects' volume setting as a share of full (0 … 1).
  float EffectShare() const;

  // The volume settings (0 … 100 %, stored at once). The switches follow them: 0 switches off,
  // more than 0 switches on; switching on at 0 brings the volume back to full.
  void SetMusicVolume(int percent);
  void SetEffectVolume(int percent);

 private:
  // The outputs, found again should their objects have gone.
  engine::AudioSource& Bgm();
  engine::AudioSource& Eff();

  // The music's level as the round's panels set it; silent while muted.
  void ApplyBgmVolume();

  bool initialised_ = false;
  bool muted_ = false;
  float bgmLevel_ = 1.0f;
  // For the whole run: removed only when the manager goes with it.
  MsgSubscriptions subscriptions_;
};

}  // namespace tallowfen
