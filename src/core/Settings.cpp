/*
 * Holds the player's options in memory and mirrors them to the runtime's preference store. The
 * first GetInstance call triggers Load, which passes each stored number through a mending function
 * and writes back what had to change. The setters apply the same clamps before storing, so memory
 * and store hold the same mended value.
 */
#include "core/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"

namespace tallowfen {
namespace {

engine::Preferences& Prefs() { return engine::Runtime::Current().Prefs(); }

// The stored value if it is in range; else the mended one, stored back, with a warning.
int ReadMended(const char* key, int fallback, int (*mend)(int)) {
  auto& prefs = Prefs();
  // A missing key yields the fallback and writes nothing, so an option that was not yet chosen
  // stays absent from the store.
  if (!prefs.HasKey(key)) return fallback;
  const int stored = prefs.GetInt(key, fallback);
  const int mended = mend(stored);
  // A stored volume of 130 becomes 100 here and is written back, so the warning does not return at
  // the next start.
  if (mended != stored) {
    engine::Log::Warn("settings: {} = {} is out of range; {} is used", key, stored, mended);
    prefs.SetInt(key, mended);
  }
  return mended;
}

int Percent(int v) { return std::clamp(v, 0, 100); }
// Zero means no size was kept and must survive the clamp; 30 becomes 64, and so does a negative
// side.
int Side(int v) { return v == 0 ? 0 : std::clamp(v, Settings::kMinWindowSide, Settings::kMaxWindowSide); }
int FlagMend(int v) { return std::clamp(v, 0, 1); }

}  // namespace

Settings& Settings::GetInstance() {
  Settings& settings = engine::Runtime::Current().Global<Settings>();
  if (!settings.loaded_) settings.Load();
  return settings;
}

void Settings::Load() {
  loaded_ = true;
  musicVolume_ = ReadMended(SettingKeys::MusicVolume, 100, Percent);
  effectVolume_ = ReadMended(SettingKeys::EffectVolume, 100, Percent);
  fullscreen_ = ReadMended(SettingKeys::Fullscreen, 0, FlagMend) != 0;
  windowWidth_ = ReadMended(SettingKeys::WindowWidth, 0, Side);
  windowHeight_ = ReadMended(SettingKeys::WindowHeight, 0, Side);
  reducedMotion_ = ReadMended(SettingKeys::ReducedMotion, 0, FlagMend) != 0;
  colourSafe_ = ReadMended(SettingKeys::ColourSafe, 0, FlagMend) != 0;
  aimAssist_ = ReadMended(SettingKeys::AimAssist, 0, FlagMend) != 0;
}

void Settings::SetMusicVolume(int percent) {
  musicVolume_ = Percent(percent);
  Prefs().SetInt(SettingKeys::MusicVolume, musicVolume_);
}

void Settings::SetEffectVolume(int percent) {
  effectVolume_ = Percent(percent);
  Prefs().SetInt(SettingKeys::EffectVolume, effectVolume_);
}

void Settings::SetFullscreen(bool on) {
  fullscreen_ = on;
  Prefs().SetInt(SettingKeys::Fullscreen, on ? 1 : 0);
}

void Settings::SetWindowSize(int width, int height) {
  // The sides are mended independently, so 0 by 500 is kept as 0 by 500.
  windowWidth_ = Side(width);
  windowHeight_ = Side(height);
  Prefs().SetInt(SettingKeys::WindowWidth, windowWidth_);
  Prefs().SetInt(SettingKeys::WindowHeight, windowHeight_);
}

void Settings::SetReducedMotion(bool on) {
  reducedMotion_ = on;
  Prefs().SetInt(SettingKeys::ReducedMotion, on ? 1 : 0);
}

void Settings::SetColourSafe(bool on) {
  colourSafe_ = on;
  Prefs().SetInt(SettingKeys::ColourSafe, on ? 1 : 0);
}

void Settings::SetAimAssist(bool on) {
  aimAssist_ = on;
  Prefs().SetInt(SettingKeys::AimAssist, on ? 1 : 0);
}

}  // namespace tallowfen
