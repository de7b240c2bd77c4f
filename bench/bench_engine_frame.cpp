// Per-frame cost of the headless loop with 1,000 nodes each carrying an updating component,
// against the same loop over an empty scene measured in the same run; and with ten times as
// many, which should cost ten times as much (the walk is linear in what it walks).
//
//   build/default/bench/bench_engine_frame
//
// The "ratio" line is what to compare between builds: it does not depend on how busy the machine is.

#include <benchmark/benchmark.h>

#include "support/RatioReporter.h"

#include <cstdio>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0.0f;
  void Update() override {
    angle += 90.0f * GetNode()->GetScene().GetRuntime().GetTime().DeltaTime();
    GetNode()->SetLocalEulerAngles({0.0f, angle, 0.0f});
  }
};

void RunFrames(benchmark::State& state, int components) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend(runtime);
  for (int i = 0; i < components; ++i) engine::Node::Create("spinner")->AddComponent<Spinner>();
  backend.Step();  // first frame: Start for everyone
  for (auto _ : state) backend.Step();
  state.counters["components"] = components;
}

void BM_EmptyLoop(benchmark::State& state) { RunFrames(state, 0); }
void BM_ThousandComponents(benchmark::State& state) { RunFrames(state, 1000); }
void BM_TenThousandComponents(benchmark::State& state) { RunFrames(state, 10000); }

BENCHMARK(BM_EmptyLoop)->MinTime(0.5);
BENCHMARK(BM_ThousandComponents)->MinTime(0.5);
BENCHMARK(BM_TenThousandComponents)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter("BM_EmptyLoop", "BM_ThousandComponents", [](double empty, double full) {
    std::printf("ratio (1000 components / empty loop): %.1f\ncost per component per frame: %.1f ns\n",
                full / empty, (full - empty) / 1000.0);
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double empty = reporter.Times().Of("BM_EmptyLoop");
  const double thousand = reporter.Times().Of("BM_ThousandComponents");
  const double tenThousand = reporter.Times().Of("BM_TenThousandComponents");
  if (empty > 0 && thousand > 0 && tenThousand > 0)
    std::printf("ratio (10000 components / 1000, less the empty loop; 10 is linear): %.2f\n",
                (tenThousand - empty) / (thousand - empty));
  benchmark::Shutdown();
  return 0;
}
