// One SaveData of a well-advanced progress (four chapters of played levels) against the raw
// atomic write of the same bytes, measured in the same run: the ratio is what serialising costs
// on top of the disk.
//
//   build/default/bench/bench_savedata
//
// Both sides fsync, so the absolute numbers follow the disk; the ratio is what to compare.

#include <benchmark/benchmark.h>

#include "support/RatioReporter.h"

#include <cstdio>
#include <string>

#include "data/DataDefineJson.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

using tallowfen::GameData;
using tallowfen::UserData;

void FillConfig(GameData& g) {
  for (int c = 1; c <= 4; ++c) g.chapterData.Set(c, {c, "Chapter " + std::to_string(c), 10 * c});
  g.bowData.Set(1, {1, "Short Bow", 40, 0});
  for (int id = 1; id <= 6; ++id) g.arrowData.Set(id, {id, "Arrow " + std::to_string(id), 0.2 * id, 10 * id});
  g.HeroData.Set(1, {1, "Robin", 0});
  for (int d = 1; d <= 7; ++d) g.SignData.Set(d, {d, false, 10 * d});
}

// A player who has played every level of four chapters.
UserData& AdvancedPlayer() {
  FillConfig(GameData::GetInstance());
  UserData& u = UserData::GetInstance();
  for (int c = 1; c <= 4; ++c) {
    u.UnlockChapter(c);
    for (int id = (c - 1) * 30 + 1; id <= c * 30; ++id) u.userData.Chapters.at(c).Levels[id] = {id, id % 30, 3, 30, true};
  }
  u.SaveData();
  return u;
}

void BM_RawAtomicWrite(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime;
  UserData& u = AdvancedPlayer();
  const std::string bytes = tallowfen::WriteJsonText(u.userData);
  for (auto _ : state) runtime.GetFiles().WriteAtomic(u.LOADING_DATA_CONFIG_URL, bytes);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_SaveData(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Runtime runtime;
  UserData& u = AdvancedPlayer();
  for (auto _ : state) u.SaveData();
}

BENCHMARK(BM_RawAtomicWrite)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_SaveData)->MinTime(1.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatio(argc, argv, "BM_RawAtomicWrite", "BM_SaveData", [](double raw, double save) {
    std::printf("ratio (SaveData / raw atomic write of the same bytes): %.2f\n", save / raw);
  });
}
