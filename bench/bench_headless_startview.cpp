// Per-frame cost of the headless game showing its start view (start-up done, start view loaded,
// a returning player's scenery and standing hero), against the empty loop of the same backend measured in the same run.
//
//   build/default/bench/bench_headless_startview
//
// Besides the ratio it prints how many times faster than real time (60 frames a second) the
// view runs headless. Frames are measured in batches of 600 (ten seconds of game time each),
// so a per-frame cost that grows with the frame count shows as a rising time.

#include <benchmark/benchmark.h>

#include "support/RatioReporter.h"

#include <cstdio>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/Preferences.h"
#include "game/GameInstall.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "screens/LoadingManager.h"

namespace {

constexpr int kBatch = 600;

engine::RuntimeOptions Options() {
  engine::RuntimeOptions o;
  o.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
  return o;  // a fresh temporary data folder each time
}

void BM_EmptyLoop(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime(Options());
  engine::headless::HeadlessBackend backend(runtime);
  for (auto _ : state) backend.RunFrames(kBatch);
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_StartView(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime(Options());
  engine::headless::HeadlessBackend backend(runtime);
  tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make("none"));
  runtime.Prefs().SetInt("PlayerGuide", 1);  // past the tutorial: the start view stays up
  tallowfen::InstallGame();
  const bool shown = backend.RunUntil(
      [] {
        auto* loader = tallowfen::LoadingManager::FindInstance();
        return loader && loader->curView == "start";
      },
      3600);
  if (!shown) {
    state.SkipWithError("the start view did not come up");
    return;
  }
  backend.RunFrames(kBatch);  // whatever the view does once shown
  for (auto _ : state) backend.RunFrames(kBatch);
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["nodes"] = static_cast<double>(runtime.GetScene().NodeCount());
  state.counters["components"] = static_cast<double>(runtime.GetScene().ComponentCount());
}

BENCHMARK(BM_EmptyLoop)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartView)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatio(argc, argv, "BM_EmptyLoop", "BM_StartView", [](double empty, double view) {
    const double frameNs = view / kBatch;
    std::printf("ratio (start view / empty loop): %.2f\n", view / empty);
    std::printf("start view: %.3f us a frame, %.0fx real time (60 frames a second)\n", frameNs / 1000.0,
                (1e9 / 60.0) / frameNs);
  });
}
