// Music and effects as the player hears them, the two switches and the clip cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "platform/BGMPlayer.h"
#include "platform/EffectPlayer.h"
#include "unit/platform/SoundFixture.h"

namespace {

using tallowfen::MsgDefine;
using Heard = std::vector<std::string>;

// Adds nothing of its own; the name groups the tests. Each test gets new temporary folders and a
// new run from SoundTest.
class SoundManagerTest : public test::SoundTest {};

TEST_F(SoundManagerTest, OnAFirstRunBothSwitchesAreOnAndTheOutputsLiveOnHiddenObjects) {
  auto& sound = run->Sound();
  EXPECT_EQ(sound.music, 1);
  EXPECT_EQ(sound.effect, 1);
  EXPECT_TRUE(sound.isBGMOpen());
  EXPECT_TRUE(sound.isEffectOpen());
  // Checked after both switches were read, so the 1 above is a default and not a stored value.
  EXPECT_FALSE(run->runtime.Prefs().HasKey("music")) << "reading the switches writes nothing";
  EXPECT_FALSE(run->runtime.Prefs().HasKey("effect"));

  for (const char* name : {"BGMPlayer", "EffectPlayer"}) {
    engine::Node* node = run->runtime.GetScene().Find(name);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_TRUE(node->hideInHierarchy) << name;
    EXPECT_TRUE(node->dontDestroyOnLoad) << name;
  }
  // Music and effects each have their own output, so an effect does not replace the music clip.
  EXPECT_EQ(sound.bgm.Get(), tallowfen::BGMPlayer::GetAudioSource());
  EXPECT_EQ(sound.eff.Get(), tallowfen::EffectPlayer::GetAudioSource());
  EXPECT_NE(sound.bgm.Get(), sound.eff.Get());
}

TEST_F(SoundManagerTest, EachViewsMusicReplacesThePreviousOneAndTheSameMusicCarriesOn) {
  // The result is dropped: the call puts the manager in place before the first request is
  // published.
  run->Sound();
  run->Publish(MsgDefine::PLAY_BGM, "BGmenu", true);
  // Heard also empties the record, so each later expectation covers only what came after the one
  // before.
  EXPECT_EQ(run->Heard(), Heard{}) << "requests are played at the next delivery";
  run->backend.Step();
  EXPECT_EQ(run->Heard(), (Heard{"Play music/BGmenu loop"}));

  run->Publish(MsgDefine::PLAY_BGM, "BGmenu", true);  // map to shop
  run->backend.Step();
  EXPECT_EQ(run->Heard(), Heard{});

  run->Publish(MsgDefine::PLAY_BGM, "BG2", true);  // into a chapter 2 round
  run->backend.Step();
  // A different clip stops the old one first; the same clip, as in the step before, leaves no
  // event and the music does not start over.
  EXPECT_EQ(run->Heard(), (Heard{"Stop", "Play music/BG2 loop"}));

  run->Publish(MsgDefine::PLAY_BGM, "", true);
  run->backend.Step();
  EXPECT_EQ(run->Heard(), Heard{}) << "an empty name is ignored";
  EXPECT_EQ(run->Sound().bgm->clip->name, "music/BG2");
}

TEST_F(SoundManagerTest, MusicSwitchedOffIsAssignedButNotHeardUntilSwitchedOn) {
  auto& sound = run->Sound();
  run->Publish(MsgDefine::PLAY_BGM, "BGmenu", true);
  run->backend.Step();
  sound.CloseBGM();
  // The fallback -1 tells a stored 0 from a missing key.
  EXPECT_EQ(run->runtime.Prefs().GetInt("music", -1), 0);
  run->Publish(MsgDefine::PLAY_BGM, "BG1", true);  // the view changes
  run->backend.Step();
  // The one Stop comes from CloseBGM. BG1 only becomes the current clip, ready to be started once
  // the switch is on again.
  EXPECT_EQ(run->Heard(), (Heard{"Play music/BGmenu loop", "Stop"}));
  EXPECT_FALSE(sound.bgm->IsPlaying());
  EXPECT_EQ(sound.bgm->clip->name, "music/BG1");

  // The start view's music switch: OpenBGM, then PlayBGM(true).
  sound.OpenBGM();
  // OpenBGM and PlayBGM together must leave one Play event, so the second of them may not start
  // the clip again.
  sound.PlayBGM(true);
  EXPECT_EQ(run->Heard(), (Heard{"Play music/BG1 loop"})) << "the new view's music, looped, once";
  EXPECT_EQ(run->runtime.Prefs().GetInt("music", -1), 1);
  EXPECT_TRUE(sound.isBGMOpen());
}

TEST_F(SoundManagerTest, SwitchesSurviveARestart) {
  run->Sound().CloseBGM();
  run->Sound().CloseEffect();
  Restart();
  // Taken after Restart, which destroys the old run before it opens the same folders again; a
  // reference from before must not be used.
  auto& sound = run->Sound();
  EXPECT_EQ(sound.music, 0);
  EXPECT_EQ(sound.effect, 0);
  run->Publish(MsgDefine::PLAY_BGM, "BGmenu", true);
  run->Publish(MsgDefine::PLAY_EFFECT, "shoot", false);
  run->backend.Step();
  EXPECT_EQ(run->Heard(), Heard{});

  sound.OpenBGM();
  sound.OpenEffect();
  Restart();
  // Asked for anew, since sound was taken from the run that has just ended.
  EXPECT_EQ(run->Sound().music, 1);
  EXPECT_EQ(run->Sound().effect, 1);
  run->Publish(MsgDefine::PLAY_BGM, "BGmenu", true);
  run->Publish(MsgDefine::PLAY_EFFECT, "shoot", false);
  run->backend.Step();
  EXPECT_EQ(run->Heard(), (Heard{"Play music/BGmenu loop", "OneShot music/shoot"}));
}

TEST_F(SoundManagerTest, EffectsOverlapAndAreSilentWhileSwitchedOff) {
  auto& sound = run->Sound();
  run->Publish(MsgDefine::PLAY_EFFECT, "fly", false);
  run->Publish(MsgDefine::PLAY_EFFECT, "shoot", false);
  run->Publish(MsgDefine::PLAY_EFFECT, "", false);
  run->backend.Step();
  // A reference to the live list, which Heard clears, so the voices are compared before Heard is
  // called.
  const auto& events = run->backend.Audio().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].voice, events[1].voice) << "both on the effects output, the second over the first";
  EXPECT_EQ(run->Heard(), (Heard{"OneShot music/fly", "OneShot music/shoot"}));
  EXPECT_EQ(sound.audioClips.count(""), 0u) << "an empty name loads nothing";

  sound.CloseEffect();
  EXPECT_EQ(run->runtime.Prefs().GetInt("effect", -1), 0);
  run->Publish(MsgDefine::PLAY_EFFECT, "shoot", false);
  run->backend.Step();
  // A direct call skips the message path, so the switch has to be obeyed by PlayEffect too.
  sound.PlayEffect(sound.GetAudioClip("fly"), 1.0f, false);
  EXPECT_EQ(run->Heard(), Heard{});
  sound.OpenEffect();
  sound.PlayEffect(sound.GetAudioClip("fly"), 0.5f, false);
  ASSERT_EQ(run->backend.Audio().Events().size(), 1u);
  EXPECT_FLOAT_EQ(run->backend.Audio().Events()[0].volume, 0.5f);
}

TEST_F(SoundManagerTest, EachNameLoadsOnceEvenWhenItHasNoResource) {
  auto& sound = run->Sound();
  engine::LogCapture log;
  run->Publish(MsgDefine::PLAY_EFFECT, "shoot", false);
  run->Publish(MsgDefine::PLAY_EFFECT, "nosuch", false);
  run->backend.Step();
  // What is cached is played from the cache: the files are not read again.
  std::filesystem::remove(assets.Path() / "music" / "shoot.wav");
  // The two files trade places: a second read would lose shoot and find nosuch. A failed load must
  // therefore be kept as well, as a null entry under its name.
  test::WriteWav(assets.Path() / "music" / "nosuch.wav", 0.5);
  run->Publish(MsgDefine::PLAY_EFFECT, "shoot", false);
  run->Publish(MsgDefine::PLAY_EFFECT, "nosuch", false);
  run->backend.Step();

  EXPECT_EQ(run->Heard(), (Heard{"OneShot music/shoot", "OneShot music/shoot"}));
  EXPECT_EQ(sound.audioClips.size(), 2u);
  EXPECT_EQ(sound.audioClips.at("nosuch"), nullptr);
  EXPECT_EQ(log.Count("no sound music/nosuch"), 1);
}

TEST_F(SoundManagerTest, PauseResumeVolumeAndStop) {
  auto& sound = run->Sound();
  run->Publish(MsgDefine::PLAY_BGM, "BG1", true);
  run->Publish(MsgDefine::PLAY_EFFECT, "shoot", false);
  run->backend.Step();
  sound.PauseBGM();
  EXPECT_FALSE(sound.bgm->IsPlaying());
  sound.ResumeBGM();
  EXPECT_TRUE(sound.bgm->IsPlaying());

  struct Case {
    float asked, volume;
  };
  // The volume is held between 0 and 1: 1.7 becomes 1 and -2 becomes 0. These calls leave no event
  // in the record checked below.
  for (const Case c : {Case{0.3f, 0.3f}, Case{1.0f, 1.0f}, Case{1.7f, 1.0f}, Case{-2.0f, 0.0f}}) {
    sound.SetBGMVolume(c.asked);
    EXPECT_FLOAT_EQ(sound.bgm->Volume(), c.volume) << c.asked;
  }

  // With no clip the effects output plays its current clip again, and that one can be stopped.
  sound.PlayEffect(nullptr, 1.0f, false);
  sound.StopEffect();
  // shoot is the clip repeated because the one-shot left it as the current clip of the effects
  // output. The repeat shows as Play, not OneShot.
  EXPECT_EQ(run->Heard(),
            (Heard{"Play music/BG1 loop", "OneShot music/shoot", "Pause", "Resume", "Play music/shoot", "Stop"}));
}

TEST_F(SoundManagerTest, ARequestWithoutASoundPayloadIsIgnored) {
  run->Sound();
  engine::LogCapture log;
  // The text names a real clip, so silence here shows that the payload's type decides and a plain
  // string is not turned into a request.
  tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::PLAY_EFFECT, std::string("shoot"));
  tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::PLAY_BGM);
  run->backend.Step();
  EXPECT_EQ(run->Heard(), Heard{});
  EXPECT_TRUE(log.Contains("PLAY_EFFECT without a sound request"));
  EXPECT_TRUE(log.Contains("PLAY_BGM without a sound request"));
}

}  // namespace
