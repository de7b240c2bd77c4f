// Cost of publishing a message and delivering it through the message centre, per message,
// against a bare vector of boxed payloads appended to and walked with the same handler, measured
// in the same run.
//
//   build/default/bench/bench_messages
//
// The "ratio" line is what to compare between builds: it does not depend on how busy the machine is.

#include <benchmark/benchmark.h>

#include "support/RatioReporter.h"

#include <any>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

using tallowfen::MSGCenter;
using tallowfen::MsgDefine;

// A frame's worth of traffic.
constexpr int kMessages = 64;

struct Counter {
  long long sum = 0;
  void On(const std::any& data) { sum += std::any_cast<int>(data); }
};

void BM_VectorAppendAndWalk(benchmark::State& state) {
  Counter counter;
  std::function<void(const std::any&)> handler = [&counter](const std::any& d) { counter.On(d); };
  std::vector<std::any> queue;
  for (auto _ : state) {
    for (int i = 0; i < kMessages; ++i) queue.emplace_back(i);
    for (const auto& payload : queue) handler(payload);
    queue.clear();
  }
  benchmark::DoNotOptimize(counter.sum);
  state.SetItemsProcessed(state.iterations() * kMessages);
}

void BM_PublishAndDeliver(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime;
  Counter counter;
  MSGCenter& center = MSGCenter::GetInstance();
  // A few names with subscribers, as in a round, so the lookup is not into a map of one.
  for (std::string_view name : MsgDefine::All) center.Register(name, &counter, &Counter::On);
  for (auto _ : state) {
    for (int i = 0; i < kMessages; ++i) center.RunListener(MsgDefine::Msg_HitResult, i);
    center.MyUpdate(0.0f);
  }
  benchmark::DoNotOptimize(counter.sum);
  state.SetItemsProcessed(state.iterations() * kMessages);
}

BENCHMARK(BM_VectorAppendAndWalk)->MinTime(0.5);
BENCHMARK(BM_PublishAndDeliver)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatio(argc, argv, "BM_VectorAppendAndWalk", "BM_PublishAndDeliver", [](double bare, double centre) {
    std::printf("ratio (message centre / bare vector): %.1f\ncost per message: %.1f ns (bare %.1f ns)\n",
                centre / bare, centre / kMessages, bare / kMessages);
  });
}
