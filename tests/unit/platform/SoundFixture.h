#pragma once
// A run with its own assets folder holding a few short sound files, the headless backend that
// records what is played, and a persistent folder that a second run can reopen.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "core/MicData.h"
#include "platform/SoundManager.h"
#include "support/TempDir.h"

namespace test {

// A silent 16-bit mono PCM file of the given length.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
  const std::uint32_t rate = 8000, byteRate = rate * 2;
  const auto dataSize = static_cast<std::uint32_t>(seconds * byteRate);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataSize);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(byteRate);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataSize);
  const std::vector<char> silence(dataSize, 0);
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// "Play music/BGmenu loop", "OneShot music/shoot", "Stop", …
inline std::string Describe(const engine::headless::SoundEvent& e) {
  using A = engine::headless::SoundEvent::Action;
  switch (e.action) {
    case A::Play: return "Play " + e.clip + (e.loop ? " loop" : "");
    case A::OneShot: return "OneShot " + e.clip;
    case A::Pause: return "Pause";
    case A::Resume: return "Resume";
    case A::Stop: return "Stop";
  }
  return "?";
}

class SoundRun {
 public:
  SoundRun(const std::filesystem::path& assets, const std::filesystem::path& data)
      : runtime(Options(assets, data)), backend(runtime) {}

  tallowfen::SoundManager& Sound() { return tallowfen::SoundManager::GetInstance(); }
  void Publish(const char* message, const std::string& name, bool loop) {
    tallowfen::MSGCenter::GetInstance().RunListener(message, tallowfen::MicData(name, loop));
  }
  // What was heard since the last call.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& e : backend.Audio().Events()) out.push_back(Describe(e));
    backend.Audio().Clear();
    return out;
  }

  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;

 private:
  static engine::RuntimeOptions Options(const std::filesystem::path& assets, const std::filesystem::path& data) {
    engine::RuntimeOptions o;
    o.assetsDir = assets;
    o.persistentDir = data;
    return o;
  }
};

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    for (const char* name : {"BGmenu", "BG1", "BG2", "shoot", "fly", "tap"})
      WriteWav(assets.Path() / "music" / (std::string(name) + ".wav"), 0.5);
    run = std::make_unique<SoundRun>(assets.Path(), data.Path());
  }
  // A new run (a restart of the program) on the same folders.
  void Restart() {
    run.reset();
    run = std::make_unique<SoundRun>(assets.Path(), data.Path());
  }

  TempDir assets;
  TempDir data;
  std::unique_ptr<SoundRun> run;
};

}  // namespace test
