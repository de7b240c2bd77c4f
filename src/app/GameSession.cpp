#include "app/GameSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "game/Monkey.h"
#include "app/RunSummary.h"
#include "app/ShowcasePanel.h"
#include "game/GameInstall.h"
#include "engine/Files.h"
#include "data/DataUpdater.h"
#include "data/UpdateConfig.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"

#if TALLOWFEN_HAVE_SDL
#include "engine/sdl/SdlBackend.h"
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

nlohmann::ordered_json RunHeadless(engine::Runtime& runtime, const CommandLine& options) {
  engine::headless::HeadlessBackend backend(runtime);
  Install(options);
  if (options.monkey) {
    MonkeyOptions monkey;
    monkey.frames = *options.monkey;
    monkey.seed = options.seed;
    nlohmann::ordered_json summary = Summary(runtime);
    if (auto failure = RunMonkey(backend, monkey, summary))
      throw GameStop(fmt::format("monkey: {} at frame {} (seed {}); replay with --monkey {} --seed {}", failure->what,
                                 failure->frame, options.seed, *options.monkey, options.seed),
                     kMonkeyFailedExit);
    nlohmann::ordered_json done = Summary(runtime);
    done["monkey"] = summary["monkey"];
    return done;
  }
  const double seconds = options.seconds.value_or(kDefaultHeadlessSeconds);
  const long long frames = options.frames ? static_cast<long long>(*options.frames)
                                          : std::max(1LL, std::llround(seconds / backend.Dt()));
  // The game may end the run itself (the quit prompt's answer).
  for (long long i = 0; i < frames && !runtime.QuitRequested(); ++i) backend.Step();
  // Fixed steps outrun the network: a configuration update that was started is given its time
  // (in real seconds, frames going on) so that the run ends with its outcome on disk.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kUpdateGraceSeconds);
  while (DataUpdater* updater = DataUpdater::FindInstance()) {
    if (runtime.QuitRequested()) break;
    if (updater->updateFinished || !updater->Running() || std::chrono::steady_clock::now() > deadline) break;
    backend.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return Summary(runtime);
}

#if TALLOWFEN_HAVE_SDL
nlohmann::ordered_json RunWindow(engine::Runtime& runtime, const CommandLine& options) {
  engine::sdl::SdlOptions so;
  so.window.width = options.windowWidth;
  so.window.height = options.windowHeight;
  so.window.fullscreen = options.fullscreen;
  so.keepStillFrames = !options.redraw;
  so.renderScale = options.renderScale;
  so.window.iconPath = (runtime.GetFiles().AssetsDir() / "icon" / "tallowfen-64.rgba").string();
  std::unique_ptr<engine::sdl::SdlBackend> backend;
  try {
    backend = std::make_unique<engine::sdl::SdlBackend>(runtime, so);
  } catch (const engine::sdl::WindowUnavailable& e) {
    throw GameStop(fmt::format("cannot open a window ({}); run with --headless to play without one", e.what()),
                   kNoWindowExit);
  }
  Install(options);
  // --seconds counts the real time of the run, like the headless run's fixed steps do.
  while (backend->Frame()) {
    const auto& time = runtime.GetTime();
    if (options.frames && static_cast<long long>(time.FrameCount()) >= *options.frames) break;
    if (options.seconds && time.RealTime() >= *options.seconds) break;
  }
  if (!options.screenshot.empty()) backend->SaveScreenshot(options.screenshot);
  return Summary(runtime);
}
#endif

}  // namespace

nlohmann::ordered_json RunGame(engine::Runtime& runtime, const CommandLine& options) {
  if (options.headless) return RunHeadless(runtime, options);
#if TALLOWFEN_HAVE_SDL
  return RunWindow(runtime, options);
#else
  throw GameStop("this build has no window support; run with --headless", kNoWindowExit);
#endif
}

}  // namespace tallowfen::app
