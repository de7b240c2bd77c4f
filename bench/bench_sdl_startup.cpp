// Start-up in a real window: the time from nothing to the start view shown ("Msg_LoadDone"),
// against what the start-up has to wait for in the same run: opening the window (with its GL
// context and renderer), the loader's one resource a frame at 60 frames a second, and its pause
// after the last one. The ratio is (total - window) / waits; 1.0 would be nothing but waiting.
//
//   xvfb-run -s "-screen 0 1200x2000x24" build/default/bench/bench_sdl_startup
//
// Each start is on a fresh data folder (a first start) and then on the same one again.

#include <SDL.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameInstall.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "screens/LoadingManager.h"

namespace {

// The loader's pause between its last resource and "Msg_LoadDone", in game seconds.
constexpr double kLoadPause = 0.1;
constexpr double kFrameSeconds = 1.0 / 60.0;

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

struct Start {
  double total = 0, window = 0, waits = 0;
};

bool RunStart(const std::filesystem::path& data, Start& out) {
  const double t0 = Now();
  engine::RuntimeOptions ro;
  ro.assetsDir = TALLOWFEN_BINARY_DIR "/assets";
  ro.persistentDir = data;
  engine::Runtime runtime(ro);
  engine::sdl::SdlOptions so;
  so.sound = false;
  try {
    const double w0 = Now();
    engine::sdl::SdlBackend backend(runtime, so);
    out.window = Now() - w0;
    int key = 0;
    bool done = false;
    tallowfen::MSGCenter::GetInstance().Register(tallowfen::MsgDefine::Msg_LoadDone, &key, "bench",
                                                 [&](const std::any&) { done = true; });
    tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make("none"));
    tallowfen::InstallGame();
    int loadingFrames = 0;
    for (int i = 0; i < 1200 && !done; ++i) {
      if (!backend.Frame()) return false;
      auto* loader = tallowfen::LoadingManager::FindInstance();
      if (loader && loader->startLoad) ++loadingFrames;
    }
    if (!done) {
      std::fprintf(stderr, "bench_sdl_startup: the start view did not come up\n");
      return false;
    }
    out.total = Now() - t0;
    out.waits = kLoadPause + loadingFrames * kFrameSeconds;
  } catch (const engine::sdl::WindowUnavailable& e) {
    std::fprintf(stderr, "bench_sdl_startup: no window: %s\n", e.what());
    return false;
  }
  return true;
}

}  // namespace

int main() {
  engine::Log::SetEcho(false);
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    std::printf("no DISPLAY: measuring with SDL's offscreen driver instead of a window\n");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  const auto base = std::filesystem::temp_directory_path() / "tallowfen-bench-startup";
  for (const char* kind : {"first start", "second start"}) {
    std::vector<Start> runs;
    for (int r = 0; r < 5; ++r) {
      const auto data = base / std::to_string(r);
      if (kind[0] == 'f') {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
      }
      Start s;
      if (!RunStart(data, s)) return 1;
      runs.push_back(s);
    }
    std::sort(runs.begin(), runs.end(), [](const Start& a, const Start& b) { return a.total < b.total; });
    const Start& m = runs[runs.size() / 2];
    std::printf("%-12s  to the start view %6.1f ms   window %6.1f ms   waits %6.1f ms   ratio (total - window) / waits %5.2f\n",
                kind, m.total * 1000, m.window * 1000, m.waits * 1000, (m.total - m.window) / m.waits);
  }
  std::error_code ec;
  std::filesystem::remove_all(base, ec);
  return 0;
}
