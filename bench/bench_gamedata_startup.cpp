// Start-up cost of the data layer: GameData::GetData on the shipped database followed by
// UserData::LoadData of a saved progress, against reading every row of the same ten tables with
// the bare SQLite API, measured in the same run. Both open and close the database once per
// table, as the game does.
//
//   build/default/bench/bench_gamedata_startup
//
// The "ratio" line is what to compare between builds: it does not depend on how busy the machine is.

#include <benchmark/benchmark.h>

#include "support/RatioReporter.h"
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

namespace fs = std::filesystem;

const char* const kTables[] = {"signconfig", "levelconfig", "chapterconfig", "bowconfig",
                               "arrowconfig", "comconfig",  "quiverconfig",  "heroconfig",
                               "missionconfig", "pvpconfig"};

fs::path ShippedAssets() { return fs::path(TALLOWFEN_BINARY_DIR) / "assets"; }

// Every cell of every table, touched by its storage class; returns a checksum so nothing is
// optimised away.
long long ReadAllBare(const fs::path& file) {
  long long sum = 0;
  for (const char* table : kTables) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "cannot open %s\n", file.c_str());
      std::exit(1);
    }
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = std::string("select * from ") + table;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
          case SQLITE_INTEGER: sum += sqlite3_column_int(stmt, c); break;
          case SQLITE_FLOAT: sum += static_cast<long long>(sqlite3_column_double(stmt, c)); break;
          case SQLITE_TEXT: sum += sqlite3_column_bytes(stmt, c); break;
          default: break;
        }
      }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  return sum;
}

void BM_BareSqlite(benchmark::State& state) {
  const fs::path file = ShippedAssets() / "Raroder_config.sqlite";
  for (auto _ : state) benchmark::DoNotOptimize(ReadAllBare(file));
}

void BM_GetDataAndLoadData(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::RuntimeOptions options;
  options.assetsDir = ShippedAssets();
  engine::Runtime runtime(options);  // fresh temporary persistent folder
  tallowfen::GameData& data = tallowfen::GameData::GetInstance();  // installs the copy
  data.GetData();
  // The first use creates and saves a new player's progress; every later LoadData reads it back.
  tallowfen::UserData& user = tallowfen::UserData::GetInstance();
  for (auto _ : state) {
    data.GetData();
    user.LoadData();
    benchmark::DoNotOptimize(user.userData.Chapters.size());
  }
}

BENCHMARK(BM_BareSqlite)->MinTime(0.5);
BENCHMARK(BM_GetDataAndLoadData)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatio(argc, argv, "BM_BareSqlite", "BM_GetDataAndLoadData", [](double bare, double load) {
    std::printf("ratio (GetData + LoadData / bare SQLite read): %.2f\n", load / bare);
  });
}
