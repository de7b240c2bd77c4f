#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

namespace tallowfen::app {

ParseResult ParseCommandLine(int argc, char** argv) {
  ParseResult result;
  CommandLine& o = result.options;
  CLI::App cli{"tallowfen: a 3D archery game"};
  cli.set_version_flag("--version", std::string("tallowfen ") + TALLOWFEN_VERSION);

  std::string window;
  long long frames = 0;
  double seconds = 0;
  cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s steps)");
  auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1LL, 1000000000LL));
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of real time (headless: S x 60 fixed steps)")->check(CLI::Range(0.001, 1.0e7));
  // The check keeps "-5" from wrapping round to a huge unsigned seed.
  auto* seedOpt = cli.add_option("--seed", o.seed, "Seed of the random source (replays a run exactly)")
                      ->check(CLI::Validator(
                          [](std::string& v) {
                            return v.find('-') == std::string::npos ? std::string()
                                                                    : std::string("a seed is a whole number, 0 or more");
                          },
                          "N >= 0"));
  cli.add_option("--data-dir", o.dataDir, "Folder for the player's progress and preferences");
  cli.add_option("--assets-dir", o.assetsDir, "Folder of the packaged assets");
  cli.add_option("--window", window, "Window size WxH in pixels (default 540x960)");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.add_flag("--redraw", o.redraw, "Draw every frame, also when the picture has not changed (to measure drawing)");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG to FILE at exit");
  cli.add_option("--host", o.host, "Native side: none or sim (simulated ads and videos)")
      ->check(CLI::IsMember({"none", "sim"}));
  auto* logLevelOpt = cli.add_option("--log-level", o.logLevel, "What the log shows: error, warn, info (default) or debug")
                         ->check(CLI::IsMember({"error", "warn", "info", "debug"}));
  bool quiet = false;
  cli.add_flag("-q,--quiet", quiet, "Show warnings and errors only (same as --log-level warn)")->excludes(logLevelOpt);
  framesOpt->excludes(secondsOpt);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; every bad flag exits 2 with CLI11's message.
    result.exitCode = cli.exit(e) == 0 ? 0 : 2;
    return result;
  }
  if (quiet) o.logLevel = "warn";
  if (o.headless && !o.screenshot.empty()) {
    std::fprintf(stderr, "--screenshot: a headless run draws no picture; leave out --headless to take one\n");
    result.exitCode = 2;
    return result;
  }
  if (*framesOpt) o.frames = frames;
  if (*secondsOpt) o.seconds = seconds;
  o.seedGiven = static_cast<bool>(*seedOpt);
  if (!window.empty()) {
    std::smatch m;
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::fprintf(stderr, "--window: expected WxH such as 540x960, got \"%s\"\n", window.c_str());
      result.exitCode = 2;
      return result;
    }
    o.windowWidth = std::stoi(m[1]);
    o.windowHeight = std::stoi(m[2]);
  }
  return result;
}

}  // namespace tallowfen::app
