// Per-frame cost of the headless loop with 1,000 nodes each carrying an updating component,
// against the same loop over an empty scene measured in the same run.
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

BENCHMARK(BM_EmptyLoop)->MinTime(0.5);
BENCHMARK(BM_ThousandComponents)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatio(argc, argv, "BM_EmptyLoop", "BM_ThousandComponents", [](double empty, double full) {
    std::printf("ratio (1000 components / empty loop): %.1f\ncost per component per frame: %.1f ns\n",
                full / empty, (full - empty) / 1000.0);
  });
}
