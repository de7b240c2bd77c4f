#pragma once
// A small configuration and a run that can be restarted on the same folders, for the progress
// store tests. The configuration is filled in memory, so the tests do not depend on the shipped
// balance numbers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "support/TempDir.h"

namespace test {

// Sets TZ for the lifetime of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

inline void FillConfig(tallowfen::GameData& g) {
  using namespace tallowfen;
  g.chapterData.Set(1, ChapterConfig{1, "Green Meadow", 0});
  g.chapterData.Set(2, ChapterConfig{2, "Stone Bridge", 40});
  g.chapterData.Set(3, ChapterConfig{3, "Snow Field", 50});
  g.chapterData.Set(4, ChapterConfig{4, "Red Desert", 60});
  g.bowData.Set(1, BowConfig{1, "Short Bow", 40, 0});
  g.bowData.Set(2, BowConfig{2, "Long Bow", 60, 800});
  g.arrowData.Set(1, ArrowConfig{1, "Arrow", 1.0, 0});
  for (int id = 2; id <= 6; ++id)
    g.arrowData.Set(id, ArrowConfig{id, "Special " + std::to_string(id), 0.25 * (id - 1), 20 * id});
  g.comData.Set(1, ComConfig{1, "Quiver", 100});
  g.comData.Set(2, ComConfig{2, "Perfect aim", 50});
  g.comData.Set(3, ComConfig{3, "Fire trail", 300});
  g.HeroData.Set(1, HeroConfig{1, "Robin", 0});
  g.HeroData.Set(2, HeroConfig{2, "Marian", 500});
  const int coins[] = {10, 20, 30, 40, 50, 60, 100};
  for (int d = 1; d <= 7; ++d) g.SignData.Set(d, SignConfig{d, false, coins[d - 1]});
  g.MissionData.Set(1, MissionConfig{1, "Warm-up", "Wait five minutes", 50, 300, "m1"});
  g.MissionData.Set(2, MissionConfig{2, "Patience", "Wait ten minutes", 80, 600, "m2"});
  g.MissionData.Set(3, MissionConfig{3, "Endurance", "Wait twenty minutes", 120, 1200, "m3"});
  g.MissionData.Set(4, MissionConfig{4, "Quick one", "Wait a minute", 20, 60, "m4"});
}

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    Start();
    SetNow(2023, 6, 15);
  }

  // A new run on the same folders, as when the game is opened again; the clock goes on from
  // where it stood. whileStopped runs between the two runs (to change files no run holds open).
  void Restart(const std::function<void()>& whileStopped = {}) {
    const std::time_t now = runtime->GetClock().NowUnix();
    runtime.reset();
    if (whileStopped) whileStopped();
    Start();
    runtime->GetClock().SetFixed(now);
  }

  tallowfen::UserData& user() { return tallowfen::UserData::GetInstance(); }
  engine::Preferences& prefs() { return runtime->Prefs(); }
  engine::Files& files() { return runtime->GetFiles(); }
  std::filesystem::path SavePath() const { return dataDir() / "userdata.data"; }
  std::string SaveText() const { return engine::Files::ReadAll(SavePath()); }
  void WriteSave(const std::string& text) const { std::ofstream(SavePath(), std::ios::binary) << text; }

  // The clock stands at this local date and time.
  void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    engine::LocalDateTime t;
    t.year = year, t.month = month, t.day = day, t.hour = hour, t.minute = minute, t.second = second;
    runtime->GetClock().SetFixed(engine::Clock::FromLocal(t));
  }
  void AdvanceDays(int days) { runtime->GetClock().Advance(std::time_t{days} * 86400); }

  std::filesystem::path dataDir() const { return root.Path() / "data"; }

  ScopedTimeZone zone{"UTC"};
  TempDir root;
  std::optional<engine::Runtime> runtime;

 private:
  void Start() {
    engine::RuntimeOptions options;
    options.assetsDir = root.Path() / "assets";
    options.persistentDir = dataDir();
    options.configDir = root.Path() / "config";
    std::filesystem::create_directories(options.assetsDir);
    // Stands in for the shipped database, so installing it has something to copy.
    std::ofstream(options.assetsDir / tallowfen::GameData::DBFileName).put('\0');
    runtime.emplace(options);
    FillConfig(tallowfen::GameData::GetInstance());
  }
};

}  // namespace test
