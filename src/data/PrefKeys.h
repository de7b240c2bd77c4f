#pragma once
// Every key the game keeps in the preference store (ints unless marked string).

namespace tallowfen {

struct PrefKeys {
  // Configuration version installed with the current progress; 0 on a fresh install.
  static constexpr const char* Version = "version";
  // Time stamps (strings) of the claim of day 1 of the sign-in week and of the latest claim.
  static constexpr const char* SignFirst = "signfirst";
  static constexpr const char* SignLast = "signlast";
  // The mission taken and not completed (0 = none), when it was taken (string stamp), and how
  // often mission 4 was taken on that day.
  static constexpr const char* Mission = "mission";
  static constexpr const char* MissionTime = "missiontime";
  static constexpr const char* Mission4 = "mission4";
  // Sound switches, default 1.
  static constexpr const char* Music = "music";
  static constexpr const char* Effect = "effect";
  // 1: the first-play tutorial is not to be run again.
  static constexpr const char* PlayerGuide = "PlayerGuide";
  // The perfect-aim and wind item tutorials have been shown.
  static constexpr const char* Guide1 = "guide1";
  static constexpr const char* Guide2 = "guide2";
  // The player went to rate the game; a bonus level has been won.
  static constexpr const char* Rate = "rate";
  static constexpr const char* WinFive = "winfive";
  // (string) The configuration update server's address, set with --update-server; empty or
  // missing: no update (unless the build names a server).
  static constexpr const char* UpdateServer = "updateserver";
};

}  // namespace tallowfen
