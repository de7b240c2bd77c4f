// The packaged clips as the headless backend loads them: found as Ogg Vorbis, their lengths read
// from the streams, so a test hears a clip end when a player would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/OggVorbis.h"
#include "engine/Runtime.h"
#include "engine/SoundFiles.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/TempDir.h"

namespace {

const std::filesystem::path kPackaged = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";

engine::RuntimeOptions Assets(const std::filesystem::path& dir) {
  engine::RuntimeOptions o;
  o.assetsDir = dir;
  return o;
}

TEST(SoundFiles, PackagedClipsLoadWithTheLengthTheyDecodeTo) {
  engine::Runtime runtime(Assets(kPackaged));
  engine::headless::HeadlessBackend backend(runtime);
  for (const char* name : {"music/shoot", "music/BG1"}) {
    SCOPED_TRACE(name);
    const auto file = engine::FindSoundFile(kPackaged, name);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->extension(), ".ogg");
    const auto decoded = engine::DecodeOggVorbis(*file);
    ASSERT_TRUE(decoded.has_value());
    const auto clip = backend.Audio().LoadClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, decoded->Seconds(), 1e-4);
    EXPECT_GT(clip->length, 0.05f);
  }

  // A one-shot length of play: playing, then over once its length has gone by.
  const auto shoot = backend.Audio().LoadClip("music/shoot");
  const int voice = backend.Audio().OpenVoice();
  backend.Audio().Play(voice, *shoot, false, 1.0f);
  backend.Audio().Tick(shoot->length * 0.9);
  EXPECT_TRUE(backend.Audio().IsPlaying(voice));
  backend.Audio().Tick(shoot->length * 0.2);
  EXPECT_FALSE(backend.Audio().IsPlaying(voice));
}

TEST(SoundFiles, OggIsPreferredAndABrokenOneLoadsSilentWithAWarning) {
  const test::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "music");
  std::filesystem::copy_file(kPackaged / "music" / "tap.ogg", dir.Path() / "music" / "tap.ogg");
  std::ofstream(dir.Path() / "music" / "tap.wav") << "RIFF";  // left over by hand: not the one read
  std::ofstream(dir.Path() / "music" / "bad.ogg") << "OggS, but no Vorbis stream in it";
  EXPECT_EQ(engine::FindSoundFile(dir.Path(), "music/tap"), dir.Path() / "music" / "tap.ogg");
  EXPECT_FALSE(engine::FindSoundFile(dir.Path(), "music/../music/tap").has_value());
  EXPECT_EQ(engine::SoundLengthSeconds(dir.Path() / "music" / "bad.ogg"), 0.0f);
  EXPECT_FALSE(engine::DecodeOggVorbis(dir.Path() / "music" / "bad.ogg").has_value());

  engine::Runtime runtime(Assets(dir.Path()));
  engine::headless::HeadlessBackend backend(runtime);
  EXPECT_GT(backend.Audio().LoadClip("music/tap")->length, 0.0f);
  engine::LogCapture log;
  const auto bad = backend.Audio().LoadClip("music/bad");
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->length, 0.0f);
  EXPECT_TRUE(log.Contains("holds no readable sound"));
}

}  // namespace
