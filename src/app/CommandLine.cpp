/*
 * Turns argv into a ParseResult in three stages: flags are declared on a CLI11 app, the command
 * line is parsed, and rules that CLI11 was not given are checked by hand. Some flags write
 * straight into the CommandLine inside the result; others land in locals, which are checked
 * further or copied over when their flag was given. The Check functions judge a value's raw text
 * while CLI11 still does the conversion. A refusal after parsing prints one line to stderr, sets
 * exit code 2 and returns at once, so the order of those checks decides which message comes out.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>

#include <fmt/format.h>

#include "data/UpdateConfig.h"
#include "engine/Decimal.h"

namespace tallowfen::app {
namespace {

// The help text of --seconds spells out this range again as plain text, so a change here has to be
// made there too.
constexpr double kMinSeconds = 0.001;
constexpr double kMaxSeconds = 1.0e7;
// The pattern that reads --window takes two to five digits a side, which covers both limits; a
// limit of six digits would need a wider pattern as well.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// A plain decimal number of seconds, finite and within the range.
std::string CheckSeconds(std::string& text) {
  const std::optional<double> parsed = engine::ParseDecimal(text, true);
  const double value = parsed.value_or(0.0);
  if (!parsed || !std::isfinite(value) || value < kMinSeconds || value > kMaxSeconds)
    return fmt::format("seconds must be a number from {} to {}, got \"{}\"", kMinSeconds, kMaxSeconds, text);
  // An empty string is how a CLI11 validator says that the text passed; any other string is the
  // error shown.
  return {};
}

// A plain decimal number, finite, from a quarter to one.
std::string CheckRenderScale(std::string& text) {
  const std::optional<double> parsed = engine::ParseDecimal(text, false);
  const double value = parsed.value_or(0.0);
  // These bounds are repeated in the message and in the flag's help, so the three must change
  // together.
  if (!parsed || !std::isfinite(value) || value < 0.25 || value > 1.0)
    return fmt::format("the render scale must be a number from 0.25 to 1, got \"{}\"", text);
  return {};
}

// Decimal digits only ("-5" would wrap round), and no more than 64 bits hold.
std::string CheckSeed(std::string& text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  // Parsed to learn whether it fits; the value itself is dropped. "18446744073709551616" is all
  // digits and read to its end, yet ec reports it out of range; "12x" stops at the x, so ptr falls
  // short of end.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  if (!digits || ec != std::errc() || ptr != end)
    return fmt::format("a seed is a whole number from 0 to {}, got \"{}\"", std::numeric_limits<std::uint64_t>::max(),
                       text);
  return {};
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  ParseResult result;
  // A reference into the result, so what CLI11 stores through it is already in place on every
  // return.
  CommandLine& o = result.options;
  CLI::App cli{"tallowfen: a 3D archery game"};
  cli.set_version_flag("--version", std::string("tallowfen ") + TALLOWFEN_VERSION);

  // CLI11 keeps references to this and the other locals bound below and fills them during
  // cli.parse, so they must stay alive until then.
  std::string window;
  long long frames = 0;
  double seconds = 0;
  cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s steps)");
  // The option pointers are kept for two uses: naming the flags that exclude each other, and
  // asking after the parse whether a flag was given.
  auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::Range(1LL, 1000000000LL));
  // Checked on the text, before CLI11 converts it: "nan" passes a range check (every comparison
  // with it is false) and a seed past 2^64 - 1 would quietly become 2^64 - 1.
  auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of real time (headless: S x 60 fixed steps)")
                         ->check(CLI::Validator(CheckSeconds, "0.001 <= S <= 1e7"));
  auto* seedOpt = cli.add_option("--seed", o.seed, "Seed of the random source (replays a run exactly)")
                      ->check(CLI::Validator(CheckSeed, "0 <= N <= 18446744073709551615"));
  cli.add_option("--data-dir", o.dataDir, "Folder for the player's progress and preferences");
  cli.add_option("--assets-dir", o.assetsDir, "Folder of the packaged assets");
  cli.add_option("--window", window, "Window size WxH in pixels (default 540x960)");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.add_flag("--redraw", o.redraw, "Draw every frame, also when the picture has not changed (to measure drawing)");
  cli.add_flag("--unpaced", o.unpaced,
               "Window: do not hold frames to the display's rate (a replay, which steps by frames, then plays as "
               "fast as it draws)");
  cli.add_option("--render-scale", o.renderScale,
                 "Draw the 3D scene at S x the window's pixels (0.25 ... 1, default 1) and stretch it over the "
                 "window; the UI stays sharp")
      ->check(CLI::Validator(CheckRenderScale, "0.25 <= S <= 1"));
  cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG to FILE at exit");
  auto* hostOpt = cli.add_option("--host", o.host, "Native side: none or sim (simulated ads and videos)")
      ->check(CLI::IsMember({"none", "sim"}));
  auto* logLevelOpt = cli.add_option("--log-level", o.logLevel, "What the log shows: error, warn, info (default) or debug")
                         ->check(CLI::IsMember({"error", "warn", "info", "debug"}));
  std::string updateServer;
  auto* updateServerOpt = cli.add_option("--update-server", updateServer,
                                         "Configuration update server (http:// or https:// URL), remembered for later "
                                         "starts; \"\" forgets it. None by default: the game stays offline");
  bool quiet = false;
  // In CLI11 an exclusion works both ways, so each pair is declared once, on whichever option
  // comes later.
  cli.add_flag("-q,--quiet", quiet, "Show warnings and errors only (same as --log-level warn)")->excludes(logLevelOpt);
  int level = 0;
  auto* levelOpt = cli.add_option("--level", level, "Play-test: build this level's round straight away (1 ... 120)")
                       ->check(CLI::Range(1, 120));
  auto* showcaseOpt = cli.add_flag("--showcase", o.showcase, "Show the engine's stand-alone demo instead of the game");
  levelOpt->excludes(showcaseOpt);
  int pvp = 0;
  auto* pvpOpt = cli.add_option("--pvp", pvp,
                                "Play-test: a duel of this PVP stage (1 ... 4) straight away; its entry fee is taken as "
                                "the PVP menu takes it (a purse short of it opens the menu with the shortage prompt)")
                     ->check(CLI::Range(1, 4));
  pvpOpt->excludes(showcaseOpt)->excludes(levelOpt);
  float skill = 0.7f;
  // The value may be left out: a bare --autoplay takes the default string, 0.7. Without the flag,
  // skill also holds 0.7 but is never copied, so no built-in player is asked for.
  auto* autoplayOpt = cli.add_option("--autoplay", skill,
                                     "A built-in player plays the rounds; SKILL from 0 to 1 (default 0.7) sets how close "
                                     "to the centre it aims")
                          ->expected(0, 1)
                          ->default_str("0.7")
                          ->check(CLI::Range(0.0f, 1.0f));
  autoplayOpt->excludes(showcaseOpt);
  framesOpt->excludes(secondsOpt);
  long long monkey = 0;
  auto* monkeyOpt = cli.add_option("--monkey", monkey,
                                   "Headless: random touches, buttons, back keys and focus changes for N frames under "
                                   "--seed; exits 4 naming the frame on a crash, an error, a stuck round or a save "
                                   "that does not load back")
                        ->check(CLI::Range(1LL, 1000000000LL));
  // The monkey brings its own frame count, hence no --frames or --seconds beside it; --level,
  // --pvp and --autoplay may still be combined with it.
  monkeyOpt->excludes(framesOpt)->excludes(secondsOpt)->excludes(showcaseOpt);
  cli.add_option("--record", o.record,
                 "Write the run's replay to FILE when it ends: its seed, start and every touch, mouse, key and focus "
                 "event with its frame (a window run steps at the fixed 1/60 s while recording)");
  auto* replayOpt = cli.add_option("--replay", o.replay,
                                   "Play the replay FILE at the fixed 1/60 s step, headless or in the window, up to the "
                                   "frame its run ended on (the seed, start options and screen come from the file)");
  for (auto* other : {framesOpt, secondsOpt, seedOpt, levelOpt, pvpOpt, autoplayOpt, showcaseOpt, monkeyOpt, hostOpt})
    replayOpt->excludes(other);
  std::vector<std::string> shotsAt;
  cli.add_option("--screenshot-at", shotsAt,
                 "Window: write the picture after frame N as PNG to FILE (N:FILE; may be given more than once)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; every bad flag exits 2 with CLI11's message.
    result.exitCode = cli.exit(e) == 0 ? 0 : 2;
    // The options may be half filled at this point, so the exit code has to be looked at before
    // them.
    return result;
  }
  // Cannot override a level the player chose, since --quiet and --log-level exclude each other.
  if (quiet) o.logLevel = "warn";
  for (const std::string& shot : shotsAt) {
    // The first colon splits the text, so the file name may hold more: "5:a:b.png" is frame 5 and
    // file "a:b.png".
    const std::size_t colon = shot.find(':');
    long long frame = 0;
    const char* end = shot.data() + (colon == std::string::npos ? shot.size() : colon);
    auto [ptr, ec] = std::from_chars(shot.data(), end, frame);
    // Refuses a missing colon, an empty file name ("12:"), a frame that is empty, too large or
    // followed by other characters ("12x:a.png"), and frames below 1.
    if (colon == std::string::npos || colon + 1 == shot.size() || ec != std::errc() || ptr != end || frame < 1) {
      std::fprintf(stderr, "--screenshot-at: expected FRAME:FILE such as 120:start.png, got \"%s\"\n", shot.c_str());
      result.exitCode = 2;
      return result;
    }
    o.screenshotsAt.emplace_back(frame, shot.substr(colon + 1));
  }
  // The monkey is asked about by its flag because it switches headless on only further down.
  if ((o.headless || *monkeyOpt) && !o.screenshotsAt.empty()) {
    std::fprintf(stderr, "--screenshot-at: a headless run draws no picture; leave out --headless to take one\n");
    result.exitCode = 2;
    return result;
  }
  if (!o.replay.empty() && !window.empty()) {
    std::fprintf(stderr, "--window: a replay's window has the size of the screen it was recorded on\n");
    result.exitCode = 2;
    return result;
  }
  if (*monkeyOpt) {
    o.monkey = monkey;
    o.headless = true;  // the monkey plays without a window
  }
  // Has to follow the monkey block, so that a monkey run, headless by then, is refused a
  // screenshot too.
  if (o.headless && !o.screenshot.empty()) {
    std::fprintf(stderr, "--screenshot: a headless run draws no picture; leave out --headless to take one\n");
    result.exitCode = 2;
    return result;
  }
  if (*updateServerOpt) {
    if (!tallowfen::UpdateConfig::IsServerAddress(updateServer)) {
      std::fprintf(stderr, "--update-server: expected an http:// or https:// address such as https://example.org/tallowfen, got \"%s\"\n",
                   updateServer.c_str());
      result.exitCode = 2;
      return result;
    }
    o.updateServer = updateServer;
  }
  // Copied only when the flag was given, so otherwise the field keeps its own default and not the
  // local's starting value.
  if (*framesOpt) o.frames = frames;
  if (*secondsOpt) o.seconds = seconds;
  if (*levelOpt) o.level = level;
  if (*pvpOpt) o.pvp = pvp;
  if (*autoplayOpt) o.autoplay = skill;
  // The seed is written straight into its field, where a given value could equal the default; this
  // records that it was asked for.
  o.seedGiven = static_cast<bool>(*seedOpt);
  if (!window.empty()) {
    std::smatch m;
    // The whole text must match, and five digits at most keep each side within 99999, so std::stoi
    // below cannot overflow.
    if (!std::regex_match(window, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
      std::fprintf(stderr, "--window: expected WxH such as 540x960, got \"%s\"\n", window.c_str());
      result.exitCode = 2;
      return result;
    }
    o.windowGiven = true;
    o.windowWidth = std::stoi(m[1]);
    o.windowHeight = std::stoi(m[2]);
    // The smaller side is held to the minimum and the larger to the maximum, which covers both
    // sides: 63x100 fails the first test, 20000x100 the second.
    if (std::min(o.windowWidth, o.windowHeight) < kMinWindowSide || std::max(o.windowWidth, o.windowHeight) > kMaxWindowSide) {
      std::fprintf(stderr, "--window: each side from %d to %d pixels, got \"%s\"\n", kMinWindowSide, kMaxWindowSide,
                   window.c_str());
      result.exitCode = 2;
      return result;
    }
  }
  return result;
}

}  // namespace tallowfen::app
