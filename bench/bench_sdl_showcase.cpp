// Frame time of the --showcase demo (a lit target on its field and a panel) in a real window, against clear-and-swap
// of the same window with nothing drawn, measured in the same run (median over 300 frames each,
// vsync off), at the default window size and at full HD portrait. "drawn" draws every frame
// (what a view that moves costs); "as run" lets a still picture stay on screen, as the program
// does.
//
//   xvfb-run -s "-screen 0 1200x2000x24" build/default/bench/bench_sdl_showcase
//   taskset -c 0,1 xvfb-run -s "-screen 0 1200x2000x24" build/default/bench/bench_sdl_showcase
//
// Without a display it falls back to SDL's offscreen driver and says so. The "ratio" columns are
// what to compare between builds: they do not depend on how fast the machine is.

#include <epoxy/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/ShowcasePanel.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlBackend.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"

namespace {

constexpr int kFrames = 300;
constexpr int kWarmup = 30;

double Seconds(std::uint64_t from, std::uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

template <typename Frame>
double MedianFrameMs(Frame&& frame) {
  for (int i = 0; i < kWarmup; ++i) frame();
  std::vector<double> times;
  times.reserve(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    frame();
    glFinish();  // the frame is done when the picture is, not when the commands are queued
    times.push_back(Seconds(t0, SDL_GetPerformanceCounter()) * 1000.0);
  }
  std::nth_element(times.begin(), times.begin() + kFrames / 2, times.end());
  return times[kFrames / 2];
}

bool Measure(int width, int height) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "tallowfen-bench-sdl";
  engine::RuntimeOptions ro;
  ro.assetsDir = TALLOWFEN_BINARY_DIR "/assets";
  ro.persistentDir = data;
  ro.screenWidth = width;
  ro.screenHeight = height;
  engine::Runtime runtime(ro);
  engine::sdl::SdlOptions so;
  so.window.width = width;
  so.window.height = height;
  so.window.vsync = false;
  so.paceFps = 0;
  so.sound = false;
  so.keepStillFrames = false;
  try {
    engine::sdl::SdlBackend backend(runtime, so);
    auto& window = backend.Window();
    const double empty = MedianFrameMs([&] {
      backend.PumpEvents();
      glViewport(0, 0, width, height);
      glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      window.Swap();
    });
    tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make("none"));
    if (!tallowfen::app::InstallShowcase()) {
      std::fprintf(stderr, "bench_sdl_showcase: the showcase template is missing from %s\n", ro.assetsDir.c_str());
      return false;
    }
    for (int i = 0; i < 60; ++i) backend.Frame(1.0 / 60.0);
    const double drawn = MedianFrameMs([&] { backend.Frame(1.0 / 60.0); });
    backend.SetKeepStillFrames(true);
    const double asRun = MedianFrameMs([&] { backend.Frame(1.0 / 60.0); });
    const double base = std::max(empty, 1e-6);
    std::printf("%4dx%-4d  clear+swap %7.3f ms   drawn %7.3f ms (ratio %6.2f)   as run %7.3f ms (ratio %5.2f)   "
                "(%d meshes, %d UI items)\n",
                width, height, empty, drawn, drawn / base, asRun, asRun / base, backend.LastFrame().meshes,
                backend.LastFrame().uiItems);
  } catch (const engine::sdl::WindowUnavailable& e) {
    std::fprintf(stderr, "bench_sdl_showcase: no window: %s\n", e.what());
    return false;
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return true;
}

}  // namespace

int main() {
  engine::Log::SetEcho(false);
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    std::printf("no DISPLAY: measuring with SDL's offscreen driver instead of a window\n");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  bool ok = Measure(540, 960);
  ok = Measure(1080, 1920) && ok;
  return ok ? 0 : 1;
}
