// Rounds as the balance tool plays them, one after another on one thread: each in a Runtime of
// its own, with a player whose progress has opened the level, the built-in player at the job's
// skill, and the headless backend at the game's fixed step until the round's end panel (the
// tool's own PlayRound). Against the empty engine loop measured in the same run.
//
//   build/default/bench/bench_balance_rounds
//
// The sample is every sixth level of the campaign (all four chapters, bonus levels among them) at
// the tool's four default skills under seed 1, always the same rounds in the same order. Besides
// the rounds per second on one core it prints what a round is made of: its frames and game
// seconds, the cost of a frame against an empty one, and what making and ending a run costs.

#include <benchmark/benchmark.h>

#include "support/RatioReporter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "balance/BalanceTypes.h"
#include "balance/CampaignFacts.h"
#include "balance/GameRound.h"
#include "balance/ParallelRunner.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/GameInstall.h"

namespace {

using namespace tallowfen::balance;

constexpr int kBatch = 600;
constexpr int kLevelStride = 6;

std::filesystem::path AssetsDir() { return std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets"; }

struct Sample {
  Campaign campaign;
  std::vector<Job> jobs;
};

const Sample& TheSample() {
  static const Sample sample = [] {
    Sample s;
    s.campaign = ReadCampaign(AssetsDir());
    std::vector<LevelFacts> picked;
    for (std::size_t i = 0; i < s.campaign.levels.size(); i += kLevelStride) picked.push_back(s.campaign.levels[i]);
    s.campaign.levels = picked;
    s.campaign.duels.clear();  // the tool plays no duels
    s.jobs = CampaignJobs(s.campaign, {0.25f, 0.5f, 0.75f, 1.0f}, 1);
    return s;
  }();
  return sample;
}

struct Totals {
  double wallSeconds = 0.0;
  double rounds = 0.0;
  double frames = 0.0;
  double gameSeconds = 0.0;
  double unfinished = 0.0;
} gRounds;

double gSetupNs = 0.0;

void BM_EmptyLoop(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::RuntimeOptions o;
  o.assetsDir = AssetsDir();
  engine::Runtime runtime(o);
  engine::headless::HeadlessBackend backend(runtime);
  for (auto _ : state) backend.RunFrames(kBatch);
  state.SetItemsProcessed(state.iterations() * kBatch);
}

// One iteration is the whole sample.
void BM_BalanceRounds(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const Sample& sample = TheSample();
  RoundSetup setup;
  setup.assetsDir = AssetsDir();
  Totals t;
  for (auto _ : state) {
    const auto wall0 = std::chrono::steady_clock::now();
    const std::uint64_t frames0 = engine::Runtime::FramesOnThisThread();
    for (const Job& job : sample.jobs) {
      const RoundResult r = PlayRound(job, sample.campaign, setup);
      t.gameSeconds += r.gameSeconds;
      if (!r.finished) ++t.unfinished;
      ++t.rounds;
    }
    t.frames += static_cast<double>(engine::Runtime::FramesOnThisThread() - frames0);
    t.wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  }
  gRounds = t;
  state.SetItemsProcessed(static_cast<std::int64_t>(t.rounds));
  state.counters["rounds"] = t.rounds / static_cast<double>(state.iterations());
  state.counters["frames_per_round"] = t.frames / t.rounds;
  state.counters["unfinished"] = t.unfinished / static_cast<double>(state.iterations());
}

// What a round costs besides playing it: a Runtime made, the game installed on level 1 with the
// built-in player (configuration read, progress created, the scene built), one frame, all torn down.
void BM_RunMadeAndEnded(benchmark::State& state) {
  engine::Log::SetEcho(false);
  double ns = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    {
      engine::RuntimeOptions o;
      o.assetsDir = AssetsDir();
      o.tempParent = RoundSetup{}.tempParent;  // where the tool's rounds keep their data
      engine::Runtime runtime(o);
      engine::headless::HeadlessBackend backend(runtime);
      tallowfen::GameStartOptions start;
      start.level = 1;
      start.autoplay = 0.5f;
      start.report = [](const std::string&) {};
      tallowfen::InstallGame(start);
      backend.Step();
    }
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  gSetupNs = ns / static_cast<double>(state.iterations());
}

BENCHMARK(BM_EmptyLoop)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunMadeAndEnded)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceRounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatio(argc, argv, "BM_EmptyLoop", "BM_BalanceRounds", [](double empty, double) {
    const Totals& t = gRounds;
    if (t.rounds <= 0 || t.frames <= 0) return;
    const double emptyFrameNs = empty / kBatch;
    const double roundNs = t.wallSeconds * 1e9 / t.rounds;
    const double framesPerRound = t.frames / t.rounds;
    const double frameNs = (roundNs - gSetupNs) / framesPerRound;
    std::printf("rounds: %.1f a second on one core (goal: 1000), %.0f rounds in %.2f s, %.0f unfinished\n",
                t.rounds / t.wallSeconds, t.rounds, t.wallSeconds, t.unfinished);
    std::printf("a round: %.2f ms, %.0f frames at the fixed step, %.1f game seconds\n", roundNs / 1e6, framesPerRound,
                t.gameSeconds / t.rounds);
    std::printf("ratio (a round's frame / an empty frame): %.1f (%.3f us against %.3f us)\n", frameNs / emptyFrameNs,
                frameNs / 1e3, emptyFrameNs / 1e3);
    std::printf("a run made and ended besides its frames: %.2f ms (%.0f%% of a round)\n", gSetupNs / 1e6,
                100.0 * gSetupNs / roundNs);
    // The bound that no speed-up of the code lifts: a round is this many frames at the fixed step.
    std::printf("bound: at %.0f frames a round, 1000 rounds a second leave %.3f us a frame (%.1f empty frames); "
                "the empty loop alone would cap it at %.0f rounds a second\n",
                framesPerRound, 1e3 / framesPerRound, 1e6 / framesPerRound / emptyFrameNs,
                1e9 / (framesPerRound * emptyFrameNs));
  });
}
