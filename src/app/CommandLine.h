#pragma once
// The program's flags.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallowfen::app {

struct CommandLine {
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  // Monkey mode: this many frames of random input, headless (see app/Monkey.h).
  std::optional<long long> monkey;
  std::uint64_t seed = 1;
  bool seedGiven = false;
  std::string dataDir;   // empty: the XDG data folder
  std::string assetsDir; // empty: the packaged assets beside the build
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowGiven = false;  // --window was given: the size kept from the last run is not used
  bool fullscreen = false;
  bool redraw = false;
  bool unpaced = false;  // window: frames follow each other as fast as they are drawn  // draw every frame, also when the picture has not changed
  float renderScale = 1.0f;  // the 3D scene's share of the window's pixels (0.25 … 1)
  std::string screenshot;
  std::string host = "none";
  // What the log echoes on stderr: "error", "warn", "info" (default) or "debug"; -q is "warn".
  std::string logLevel = "info";
  std::optional<int> level;  // play-test this level's round straight away
  std::optional<int> pvp;    // play-test a duel of this PVP stage straight away
  bool showcase = false;     // the engine's stand-alone demo instead of the game
  // Set: the configuration update server to remember (empty: forget it and stay offline).
  std::optional<std::string> updateServer;
  std::optional<float> autoplay;  // a built-in player plays, with this skill (0 … 1)
  std::string record;  // write the run's replay to this file at its end
  std::string replay;  // play this replay (its start and its input) instead of a player
  // Window: a screenshot after each of these frames (FRAME:FILE given on the command line).
  std::vector<std::pair<long long, std::string>> screenshotsAt;
};

struct ParseResult {
  CommandLine options;
  // Set when the program should stop at once (help, version, bad flags) with this exit code.
  std::optional<int> exitCode;
};

ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace tallowfen::app
