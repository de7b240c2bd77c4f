/*
 * Turns a replay file into the start of a run, and a run's start back into a replay header. On the
 * way in, LoadReplay reads and parses the text, then overwrites the caller's options, so it has to
 * run before those options are used to set up the screen or the game. On the way out, RecordHeader
 * fills in the start and SaveReplay writes the finished recording. Failures to read, accept or
 * write a replay become GameStop with one shared exit code, while differing progress only logs a
 * warning.
 */
#include "app/ReplaySetup.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "app/GameSession.h"
#include "engine/Decimal.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace tallowfen::app {
namespace {

constexpr int kBadReplayExit = 2;
// Far above any real replay (a million frames of a busy hand is a few tens of MiB).
constexpr std::size_t kMaxReplayBytes = 256u << 20;

// Being noreturn, it lets callers go straight on to use the checked value after a failed test.
[[noreturn]] void Bad(const std::string& file, const std::string& what) {
  throw GameStop(fmt::format("--replay {}: {}", file, what), kBadReplayExit);
}

// The whole text must be the number: "12x" stops before the x and is refused, as are empty text
// and a value too large for T. On false, out may already hold an out-of-range number, so callers
// use it only on true.
template <typename T>
bool WholeIn(const std::string& text, T lo, T hi, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && out >= lo && out <= hi;
}

// The start options a replay may carry, checked as the command line checks them.
void TakeOption(const std::string& file, const std::string& name, const std::string& value, CommandLine& o) {
  if (name == "level") {
    int level = 0;
    if (!WholeIn(value, 1, 1000000, level)) Bad(file, fmt::format("the level \"{}\" is not one", value));
    o.level = level;
  } else if (name == "pvp") {
    int stage = 0;
    if (!WholeIn(value, 1, 4, stage)) Bad(file, fmt::format("the duel stage \"{}\" is not 1 to 4", value));
    o.pvp = stage;
  } else if (name == "host") {
    if (value != "none" && value != "sim") Bad(file, fmt::format("the host \"{}\" is neither none nor sim", value));
    o.host = value;
  } else if (name == "autoplay") {
    const std::optional<double> skill = engine::ParseDecimal(value, true);
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!skill || !(*skill >= 0.0 && *skill <= 1.0))
      Bad(file, fmt::format("the built-in player's skill \"{}\" is not 0 to 1", value));
    o.autoplay = static_cast<float>(*skill);
  } else if (name == "showcase") {
    if (value != "1") Bad(file, "the showcase option takes 1");
    o.showcase = true;
  } else {
    // An unknown option stops the run instead of being skipped, since the run would otherwise
    // start differently from the recorded one.
    Bad(file, fmt::format("the start option \"{}\" is not one this build knows (a replay of a later build?)", name));
  }
}

}  // namespace

engine::Replay LoadReplay(const std::string& file, CommandLine& options) {
  std::string text;
  try {
    text = engine::Files::ReadAll(file, kMaxReplayBytes);
  } catch (const engine::FileError& e) {
    Bad(file, e.what());
  }
  engine::Replay replay;
  try {
    replay = engine::ParseReplay(text);
  } catch (const engine::ReplayError& e) {
    Bad(file, e.what());
  }
  options.seed = replay.seed;
  options.seedGiven = true;
  for (const auto& [name, value] : replay.options) TakeOption(file, name, value, options);
  options.windowWidth = replay.screenWidth;
  options.windowHeight = replay.screenHeight;
  options.frames = static_cast<long long>(replay.endFrame);
  // The run's length is now counted in frames alone; a time limit left here could end a window run
  // before the replay's last frame.
  options.seconds.reset();
  return replay;
}

std::string ProgressDigestIn(const std::filesystem::path& dataFolder) {
  // The save's own name; its backup and temp files are not the progress the game loads first.
  const auto bytes = engine::Files::TryReadAll(dataFolder / "userdata.data");
  return bytes ? engine::ProgressDigest(*bytes) : "none";
}

engine::Replay RecordHeader(const CommandLine& o, engine::Runtime& runtime, const std::string& progress) {
  engine::Replay r;
  r.build = TALLOWFEN_VERSION;
  r.seed = o.seed;
  // Whole seconds since the Unix epoch. ReplayRun replaces this with the played replay's clock
  // when a run both plays and records.
  r.clock = static_cast<std::int64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  // Taken from the runtime and not from the options, so the backend must have set the screen
  // before this is called.
  r.screenWidth = runtime.ScreenWidth();
  r.screenHeight = runtime.ScreenHeight();
  r.progress = progress;
  // Names and values here must stay ones that TakeOption accepts, or a recorded file could not be
  // played back. Options at their default are left out.
  if (o.level) r.options.emplace_back("level", std::to_string(*o.level));
  if (o.pvp) r.options.emplace_back("pvp", std::to_string(*o.pvp));
  if (o.host != "none") r.options.emplace_back("host", o.host);
  // The "{}" format writes the shortest decimal that gives the same float again, so 0.8f is stored
  // as "0.8".
  if (o.autoplay) r.options.emplace_back("autoplay", fmt::format("{}", *o.autoplay));
  if (o.showcase) r.options.emplace_back("showcase", "1");
  return r;
}

void SaveReplay(engine::Runtime& runtime, const engine::Replay& replay, const std::string& file) {
  try {
    runtime.GetFiles().WriteAtomic(file, engine::WriteReplay(replay));
  } catch (const std::exception& e) {
    throw GameStop(fmt::format("--record {}: {}", file, e.what()), kBadReplayExit);
  }
  engine::Log::Info("replay: {} ({} events, {} frames)", file, replay.events.size(), replay.endFrame);
}

void CheckReplayProgress(const engine::Replay& replay, const std::string& progress) {
  if (replay.progress != progress)
    engine::Log::Warn("replay: the progress in this data folder ({}) is not the one the replay started from ({}); "
                         "the run may take another course",
                         progress, replay.progress);
}

}  // namespace tallowfen::app
