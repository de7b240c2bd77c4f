/*
 * Checks the audio device under three SDL drivers: one that does not exist, the dummy one and the
 * one that writes to disk. The fixture writes two short tones to a temporary folder, and three of
 * the four tests load their clips from there. Each test names its driver before it constructs the
 * device, because SDL reads the variable when audio is opened. Without a device, time moves only
 * through Tick, so expiry is exact; with one, the mixer's playing channels or its written output
 * are the evidence.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/Files.h"
#include "support/TempDir.h"

namespace engine::sdl {
namespace {

// A mono 16-bit PCM tone of the given length, as a WAV file at assets/music/<name>.wav.
void WriteTone(const std::filesystem::path& assets, const std::string& name, double seconds) {
  const int rate = 22050;
  // The fraction is cut off: 0.05 s at 22050 Hz is 1102.5, so 1102 samples are written and the
  // clip is a hair shorter than asked for.
  const int samples = static_cast<int>(seconds * rate);
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
  // A step of 0.12 radians per sample is about 421 Hz, and the peak of 12000 stands well above the
  // 2000 that the disk test counts as loud.
  for (int i = 0; i < samples; ++i) pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(12000 * std::sin(i * 0.12));
  auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::filesystem::create_directories(assets / "music");
  std::ofstream o(assets / "music" / (name + ".wav"), std::ios::binary);
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  o.write("RIFF", 4);
  // RIFF's size leaves out its own first 8 bytes: 36 bytes of header remain, plus the samples. For
  // 1102 samples that is 36 + 2204 = 2240.
  u32(o, 36 + dataBytes);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, dataBytes);
  o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(dataBytes));
}

class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteTone(dir.Path(), "blip", 0.05);
    WriteTone(dir.Path(), "tone", 0.4);
  }
  // Overwrites any value already set, and the setting outlasts the test, so every test has to
  // choose its own driver.
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  test::TempDir dir;
};

TEST_F(AudioTest, WithoutASoundDeviceItStaysSilentButKeepsTime) {
  UseDriver("no-such-driver");
  SdlAudioDevice audio(dir.Path());
  EXPECT_FALSE(audio.Audible());
  EXPECT_EQ(audio.LoadClip("music/missing"), nullptr);
  auto blip = audio.LoadClip("music/blip");
  ASSERT_NE(blip, nullptr);
  EXPECT_NEAR(blip->length, 0.05f, 1e-3f);

  const int voice = audio.OpenVoice();
  audio.Play(voice, *blip, false, 1.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Pause(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.Tick(1.0);  // paused time does not count
  audio.Resume(voice);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Tick(0.03);
  EXPECT_TRUE(audio.IsPlaying(voice));
  // The two steps add up to 0.06 s, past the clip's 0.05 s; the first alone, 0.03 s, was not.
  audio.Tick(0.03);
  EXPECT_FALSE(audio.IsPlaying(voice));

  audio.Play(voice, *blip, true, 1.0f);  // a loop never runs out
  audio.Tick(10.0);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));

  audio.PlayOneShot(voice, *blip, 1.0f);
  audio.PlayOneShot(voice, *blip, 1.0f);
  EXPECT_EQ(audio.OneShotCount(voice), 2);
  audio.Tick(0.1);
  EXPECT_EQ(audio.OneShotCount(voice), 0);
}

TEST_F(AudioTest, OneShotsOverlapBeyondTheInitialChannelsAndStopSilencesAll) {
  UseDriver("dummy");
  SdlAudioDevice audio(dir.Path());
  if (!audio.Audible()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  auto tone = audio.LoadClip("music/tone");
  ASSERT_NE(tone, nullptr);
  ASSERT_NE(tone->data, nullptr);
  const int music = audio.OpenVoice();
  const int effects = audio.OpenVoice();
  audio.Play(music, *tone, true, 0.5f);
  for (int i = 0; i < 40; ++i) audio.PlayOneShot(effects, *tone, 1.0f);
  EXPECT_EQ(audio.OneShotCount(effects), 40);
  // The 40 one-shots and the looping music make 41. The count has to be taken within the tone's
  // 0.4 s, before the first one-shots run out.
  EXPECT_GE(Mix_Playing(-1), 41);  // every sound really plays, on a channel of its own
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_FALSE(audio.IsPlaying(effects));  // one-shots are not the voice's own clip

  audio.Pause(music);
  EXPECT_FALSE(audio.IsPlaying(music));
  audio.Resume(music);
  EXPECT_TRUE(audio.IsPlaying(music));
  audio.Stop(effects);
  EXPECT_EQ(audio.OneShotCount(effects), 0);
  EXPECT_TRUE(audio.IsPlaying(music));  // other voices play on
  // The effects were stopped above, so closing the music's voice must leave no channel playing at
  // all.
  audio.CloseVoice(music);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// The packaged clips are Ogg Vorbis: the mixer decodes them whole into chunks as long as they are.
TEST_F(AudioTest, PackagedOggClipsDecodeIntoChunksOfTheirLength) {
  UseDriver("dummy");
  SdlAudioDevice audio(std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets");
  if (!audio.Audible()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  // Chunk lengths are bytes in the mixer's output format, not the file's. Stereo 16-bit, for
  // example, takes 2 * 2 = 4 bytes a frame, so at 44100 Hz a second is 176400 bytes.
  const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  for (const char* name : {"music/tap", "music/BGmenu"}) {
    SCOPED_TRACE(name);
    auto clip = audio.LoadClip(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->data, nullptr) << "the mixer could not read the Ogg file";
    const auto* chunk = static_cast<const Mix_Chunk*>(clip->data.get());
    const double chunkSeconds = static_cast<double>(chunk->alen) / (frameBytes * rate);
    EXPECT_NEAR(chunkSeconds, clip->length, 0.01);
    EXPECT_GT(clip->length, 0.05f);
  }
}

TEST_F(AudioTest, WhatPlaysReachesTheOutput) {
  // SDL's disk driver writes the mixed output to a file: the tone must be in it.
  const auto out = dir.Path() / "out.raw";
  UseDriver("disk");
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  {
    SdlAudioDevice audio(dir.Path());
    if (!audio.Audible()) GTEST_SKIP() << "SDL's disk audio driver is not available";
    auto tone = audio.LoadClip("music/tone");
    ASSERT_NE(tone, nullptr);
    const int voice = audio.OpenVoice();
    audio.Play(voice, *tone, false, 1.0f);
    // Waits at most about 600 ms, and leaves early once the voice has finished.
    for (int i = 0; i < 60 && audio.IsPlaying(voice); ++i) SDL_Delay(10);
    tone.reset();
  }
  // Read only after the block above has destroyed the device, so that the output is complete.
  const std::string bytes = engine::Files::ReadAll(out);
  ASSERT_GT(bytes.size(), 1000u);
  int loud = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Low byte first. The casts to unsigned keep a negative char from spreading its sign over the
    // high byte: 0xE0, 0x2E gives 0x2EE0, which is 12000.
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    loud += std::abs(sample) > 2000;
  }
  EXPECT_GT(loud, 100);
}

}  // namespace
}  // namespace engine::sdl
