// Whole rounds played headless by the built-in player, against the empty loop of the same backend
// measured in the same run; and the cost of a frame while an arrow flies (the arrow, the arrow
// camera and the trigger sweep at work) against the same baseline.
//
//   build/default/bench/bench_headless_rounds
//
// Besides the ratios it prints how many game seconds the rounds play per wall-clock second (the
// slow motion of the shots makes a game second take more frames than a real one).

#include <benchmark/benchmark.h>

#include "support/RatioReporter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/GameInstall.h"
#include "scene/RoundWatch.h"

namespace {

constexpr int kBatch = 600;
double gGameSecondsPerWallSecond = 0.0;
double gFlightNsPerFrame = 0.0;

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

// The player at work from level 1 on: drawing, flights, return sequences, panels, next levels.
void BM_AutoplayedRounds(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime(Options());
  engine::headless::HeadlessBackend backend(runtime);
  tallowfen::GameStartOptions start;
  start.level = 1;
  start.autoplay = 0.7f;
  start.report = [](const std::string&) {};
  tallowfen::InstallGame(start);
  const double game0 = runtime.GetTime().GameTime();
  const auto wall0 = std::chrono::steady_clock::now();
  for (auto _ : state) backend.RunFrames(kBatch);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  gGameSecondsPerWallSecond = (runtime.GetTime().GameTime() - game0) / wall;
  state.SetItemsProcessed(state.iterations() * kBatch);
  if (const auto* watch = tallowfen::RoundWatch::Current()) {
    state.counters["shots"] = watch->Shots();
    state.counters["rounds"] = watch->Rounds();
  }
}

// Frames while an arrow is in the air: each iteration plays until the next release (untimed)
// and then times the flight's frames.
void BM_FlightFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime(Options());
  engine::headless::HeadlessBackend backend(runtime);
  tallowfen::GameStartOptions start;
  start.level = 1;
  start.autoplay = 0.7f;
  start.report = [](const std::string&) {};
  tallowfen::InstallGame(start);
  auto flying = [] {
    const auto* watch = tallowfen::RoundWatch::Current();
    return watch && watch->ArrowFlying();
  };
  std::int64_t frames = 0;
  double flightNs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool up = backend.RunUntil(flying, 60 * 60);
    state.ResumeTiming();
    if (!up) {
      state.SkipWithError("no arrow took off");
      return;
    }
    int n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    while (flying() && n < 120) {
      backend.Step();
      ++n;
    }
    flightNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    frames += n;
  }
  if (frames > 0) gFlightNsPerFrame = flightNs / static_cast<double>(frames);
  state.SetItemsProcessed(frames);
  state.counters["frames_per_flight"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_EmptyLoop)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayedRounds)->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlightFrame)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatio(argc, argv, "BM_EmptyLoop", "BM_AutoplayedRounds", [](double empty, double rounds) {
    std::printf("ratio (autoplayed rounds / empty loop, a batch of %d frames): %.2f\n", kBatch, rounds / empty);
    std::printf("rounds: %.3f us a frame, %.0f game seconds per wall second (goal: 5000)\n",
                rounds / kBatch / 1000.0, gGameSecondsPerWallSecond);
    const double emptyFrame = empty / kBatch;
    std::printf("ratio (a frame in flight / an empty frame): %.2f (%.3f us against %.3f us)\n",
                gFlightNsPerFrame / emptyFrame, gFlightNsPerFrame / 1000.0, emptyFrame / 1000.0);
  });
}
