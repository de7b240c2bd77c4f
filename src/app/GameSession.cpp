#include "app/GameSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <memory>
#include <filesystem>
#include <optional>
#include <thread>

#include "game/Monkey.h"
#include "app/RunSummary.h"
#include "app/ShowcasePanel.h"
#include "core/Settings.h"
#include "game/GameInstall.h"
#include "engine/Files.h"
#include "data/DataUpdater.h"
#include "data/UpdateConfig.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Replay.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"

#if TALLOWFEN_HAVE_SDL
#include "engine/sdl/SdlBackend.h"
#endif
#if TALLOWFEN_HAVE_WEB
#include <cstdio>

#include "engine/web/WebBackend.h"
#endif

namespace tallowfen::app {
namespace {

// A headless run with neither --frames nor --seconds plays this long.
constexpr double kDefaultHeadlessSeconds = 10.0;
// The most a headless run waits past its frames for a running configuration update.
constexpr int kUpdateGraceSeconds = 30;
// Exit code when no window can be opened (the message suggests --headless).
constexpr int kNoWindowExit = 3;
// Exit code of a monkey run that found a fault.
constexpr int kMonkeyFailedExit = 4;

nlohmann::ordered_json Summary(engine::Runtime& runtime) {
  nlohmann::ordered_json j = MakeRunSummary(runtime);
  AddGameToSummary(j);
  if (ShowcasePanel* panel = ShowcasePanel::Find()) j["showcase_clicks"] = panel->Clicks();
  return j;
}

// A replay played into the run before each step, and the run's own recording.
class ReplayRun {
 public:
  // After the backend has set the screen, before the game is installed (the clock is set here).
  ReplayRun(engine::Runtime& runtime, const CommandLine& options, const ReplaySetup& setup, bool alwaysRecord = false)
      : runtime_(runtime), file_(setup.recordFile) {
    std::optional<std::int64_t> clock;
    if (setup.play) {
      CheckReplayProgress(*setup.play, setup.progress);
      clock = setup.play->clock;
      player_.emplace(runtime, *setup.play);
    }
    if (!file_.empty() || alwaysRecord) {
      engine::Replay header = RecordHeader(options, runtime, setup.progress);
      if (clock) header.clock = *clock;
      clock = header.clock;
      recorder_.emplace(runtime, std::move(header));
    }
    if (clock) engine::RunClockFrom(runtime, *clock);
  }

  void Mark() {
    if (recorder_) recorder_->Mark();
  }
  bool Playing() const { return player_.has_value(); }
  bool Recording() const { return recorder_.has_value(); }
  void BeforeStep() {
    if (player_) player_->FeedDue();
  }
  // The replay has reached the frame its run ended on.
  bool Done() const { return player_ && player_->Finished(); }
  // Writes the recording to the --record file, if one was asked for.
  void Save() const {
    if (recorder_ && !file_.empty()) SaveReplay(runtime_, recorder_->Finish(), file_);
  }
  // Writes the recording to the --record file or, without one, to `fallback`; returns where.
  std::string SaveTo(const std::string& fallback) const {
    const std::string file = file_.empty() ? fallback : file_;
    SaveReplay(runtime_, recorder_->Finish(), file);
    return file;
  }

 private:
  engine::Runtime& runtime_;
  std::string file_;
  std::optional<engine::ReplayPlayer> player_;
  std::optional<engine::ReplayRecorder> recorder_;
};

// The game itself (its scene, managers, configuration, progress and first view), or, for
// --showcase, the stand-alone demo of the engine's drawing and UI.
void Install(const CommandLine& options) {
  SDKManager::SetHost(NativeHostFactory::Make(options.host));
  if (options.updateServer) UpdateConfig::StoreServerAddress(*options.updateServer);
  if (options.showcase) {
    InstallShowcase();
    return;
  }
  GameStartOptions start;
  start.level = options.level;
  start.pvp = options.pvp;
  start.autoplay = options.autoplay;
  InstallGame(start);
}

nlohmann::ordered_json RunHeadless(engine::Runtime& runtime, const CommandLine& options, const ReplaySetup& setup) {
  engine::headless::HeadlessBackend backend(runtime);
  // The monkey always records, so that a failure comes with the replay that shows it.
  ReplayRun replay(runtime, options, setup, options.monkey.has_value());
  Install(options);
  if (options.monkey) {
    MonkeyOptions monkey;
    monkey.frames = *options.monkey;
    monkey.seed = options.seed;
    nlohmann::ordered_json summary = Summary(runtime);
    if (auto failure = RunMonkey(backend, monkey, summary)) {
      const std::string file = replay.SaveTo(
          (std::filesystem::temp_directory_path() /
           fmt::format("tallowfen-monkey-seed{}-frame{}.replay", options.seed, failure->frame))
              .string());
      const std::string from = setup.progress == "none" ? "an empty data folder" : "a copy of the data folder as it was";
      throw GameStop(fmt::format("monkey: {} at frame {} (seed {}); replay with --monkey {} --seed {}, or watch it with "
                                 "--replay {} on {}",
                                 failure->what, failure->frame, options.seed, *options.monkey, options.seed, file, from),
                     kMonkeyFailedExit);
    }
    replay.Save();
    nlohmann::ordered_json done = Summary(runtime);
    done["monkey"] = summary["monkey"];
    return done;
  }
  const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
  const long long frames = options.frames ? static_cast<long long>(*options.frames)
                                          : std::max(1LL, std::llround(seconds / backend.Dt()));
  // The game may end the run itself (the quit prompt's answer).
  for (long long i = 0; i < frames && !runtime.QuitRequested() && !replay.Done(); ++i) {
    replay.BeforeStep();
    backend.Step();
  }
  if (replay.Playing()) {
    replay.Save();
    return Summary(runtime);
  }
  // Fixed steps outrun the network: a configuration update that was started is given its time
  // (in real seconds, frames going on) so that the run ends with its outcome on disk.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kUpdateGraceSeconds);
  while (DataUpdater* updater = DataUpdater::FindInstance()) {
    if (runtime.QuitRequested()) break;
    if (updater->updateFinished || !updater->Running() || std::chrono::steady_clock::now() > deadline) break;
    backend.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  replay.Save();
  return Summary(runtime);
}

#if TALLOWFEN_HAVE_SDL
// SIGUSR1 while a window run records: the moment is marked in the replay (the window tests mark
// where they will look).
volatile std::sig_atomic_t gMarksAsked = 0;
void AskForMark(int) { gMarksAsked = gMarksAsked + 1; }

nlohmann::ordered_json RunWindow(engine::Runtime& runtime, const CommandLine& options, const ReplaySetup& setup) {
  engine::sdl::SdlOptions so;
  // The window comes back as the player left it, unless the command line says otherwise.
  Settings& settings = Settings::GetInstance();
  // A replay opens the screen it was recorded on.
  const bool kept = !options.windowGiven && !options.fullscreen && !setup.play;
  so.window.width = kept && settings.WindowWidth() > 0 ? settings.WindowWidth() : options.windowWidth;
  so.window.height = kept && settings.WindowHeight() > 0 ? settings.WindowHeight() : options.windowHeight;
  so.window.fullscreen = options.fullscreen || (kept && settings.Fullscreen());
  so.keepStillFrames = !options.redraw;
  so.renderScale = options.renderScale;
  so.window.iconPath = (runtime.GetFiles().AssetsDir() / "icon" / "tallowfen-64.rgba").string();
  // Recorded and replayed runs step at the fixed 1/60 s, each step drawn once, so a replay
  // shows the same frames however busy the machine is.
  if (setup.play || !setup.recordFile.empty()) so.fixedStep = engine::headless::HeadlessBackend::kDefaultDt;
  so.liveInput = !setup.play;
  if (options.unpaced) {
    so.paceFps = 0;
    so.window.vsync = false;
  }
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  try {
    backend = std::make_unique<engine::sdl::SdlBackend>(runtime, so);
  } catch (const engine::sdl::WindowUnavailable& e) {
    throw GameStop(fmt::format("cannot open a window ({}); run with --headless to play without one", e.what()),
                   kNoWindowExit);
  }
  ReplayRun replay(runtime, options, setup);
  if (replay.Recording()) std::signal(SIGUSR1, AskForMark);
  Install(options);
  // --seconds counts the real time of the run, like the headless run's fixed steps do.
  while (true) {
    // Before this frame's events: the mark is of the picture on screen, not of what they change.
    while (gMarksAsked > 0) {
      gMarksAsked = gMarksAsked - 1;
      replay.Mark();
    }
    replay.BeforeStep();
    if (!backend->Frame()) break;
    const auto& time = runtime.GetTime();
    const auto frame = static_cast<long long>(time.FrameCount());
    for (const auto& [at, file] : options.screenshotsAt)
      if (at == frame) backend->SaveScreenshot(file);
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && time.RealTime() >= *options.seconds) break;
    if (replay.Done()) break;
  }
  if (!options.screenshot.empty()) backend->SaveScreenshot(options.screenshot);
  replay.Save();
  const glm::ivec2 size = backend->Window().WindowedSize();
  settings.SetWindowSize(size.x, size.y);
  settings.SetFullscreen(backend->Window().IsFullscreen());
  return Summary(runtime);
}
#endif

}  // namespace

#if TALLOWFEN_HAVE_WEB
void StartInBrowser(const engine::RuntimeOptions& runtimeOptions, const CommandLine& options) {
  // Everything the frames need outlives main(), which returns once the browser has the loop.
  struct Session {
    CommandLine options;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::web::WebBackend> backend;
  };
  auto session = std::make_unique<Session>();
  session->options = options;
  session->runtime = std::make_unique<engine::Runtime>(runtimeOptions);
  engine::sdl::SdlOptions so;
  so.window.width = options.windowWidth;
  so.window.height = options.windowHeight;
  so.keepStillFrames = !options.redraw;
  so.renderScale = options.renderScale;
  try {
    session->backend = std::make_unique<engine::web::WebBackend>(*session->runtime, so);
  } catch (const engine::sdl::WindowUnavailable& e) {
    throw GameStop(fmt::format("this browser cannot run the game: {}", e.what()), kNoWindowExit);
  }
  Install(options);
  Session* s = session.release();
  s->backend->Run(
      [s] {
        const auto& time = s->runtime->GetTime();
        if (s->runtime->QuitRequested()) return false;
        if (s->options.frames && static_cast<long long>(time.FrameCount()) >= *s->options.frames) return false;
        if (s->options.seconds && time.RealTime() >= *s->options.seconds) return false;
        return true;
      },
      [s] {
        std::printf("%s\n", SummaryLine(Summary(*s->runtime)).c_str());
        std::fflush(stdout);
        s->backend.reset();
        delete s;
      });
}
#endif

nlohmann::ordered_json RunGame(engine::Runtime& runtime, const CommandLine& options, const ReplaySetup& replay) {
  if (options.headless) return RunHeadless(runtime, options, replay);
#if TALLOWFEN_HAVE_SDL
  return RunWindow(runtime, options, replay);
#else
  throw GameStop("this build has no window support; run with --headless", kNoWindowExit);
#endif
}

}  // namespace tallowfen::app
