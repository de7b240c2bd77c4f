#pragma once
// The player's settings, kept in the preference store and read back at the next start: the two
// volumes (0 … 100 %, 0 is off), full screen and the window's size, reduced motion, colour-safe
// targets and the aim assist. Each change is stored at once.
// A stored value out of its range (a hand-edited or damaged file) is brought into it with a
// warning, and the mended value is what is stored from then on.

namespace tallowfen {

struct SettingKeys {
  static constexpr const char* MusicVolume = "musicvolume";
  static constexpr const char* EffectVolume = "effectvolume";
  static constexpr const char* Fullscreen = "fullscreen";
  static constexpr const char* WindowWidth = "windowwidth";
  static constexpr const char* WindowHeight = "windowheight";
  static constexpr const char* ReducedMotion = "reducedmotion";
  static constexpr const char* ColourSafe = "coloursafe";
  static constexpr const char* AimAssist = "aimassist";
};

class Settings {
 public:
  // The run's settings, read (and mended) on first use.
  static Settings& GetInstance();

  static constexpr int kMinWindowSide = 64;
  static constexpr int kMaxWindowSide = 16384;

  int MusicVolume() const { return musicVolume_; }
  int EffectVolume() const { return effectVolume_; }
  bool Fullscreen() const { return fullscreen_; }
  // 0 x 0 until a window's size has been kept.
  int WindowWidth() const { return windowWidth_; }
  int WindowHeight() const { return windowHeight_; }
  bool ReducedMotion() const { return reducedMotion_; }
  bool ColourSafe() const { return colourSafe_; }
  bool AimAssist() const { return aimAssist_; }

  // Each clamps (a volume to 0 … 100, a window's side to 64 … 16384) and stores at once.
  void SetMusicVolume(int percent);
  void SetEffectVolume(int percent);
  void SetFullscreen(bool on);
  void SetWindowSize(int width, int height);
  void SetReducedMotion(bool on);
  void SetColourSafe(bool on);
  void SetAimAssist(bool on);

  // Reads everything from the preferences again.
  void Load();

 private:
  bool loaded_ = false;
  int musicVolume_ = 100;
  int effectVolume_ = 100;
  bool fullscreen_ = false;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool reducedMotion_ = false;
  bool colourSafe_ = false;
  bool aimAssist_ = false;
};

}  // namespace tallowfen
