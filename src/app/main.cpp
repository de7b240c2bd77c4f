// tallowfen: the program. Parses the flags, sets up the data folders and one Runtime, installs
// the game and runs it on the chosen backend; prints a one-line JSON summary last.

#include <chrono>
#include <cstdio>
#include <exception>

#include "app/CommandLine.h"
#include "app/DataFolders.h"
#include "app/GameSession.h"
#include "app/RunSummary.h"
#include "engine/Files.h"
#include "engine/Runtime.h"

int main(int argc, char** argv) {
  using namespace tallowfen::app;
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  CommandLine& options = parsed.options;

  DataFolders folders;
  try {
    folders = ResolveDataFolders(options.dataDir, options.assetsDir, argv[0]);
  } catch (const engine::FileError& e) {
    std::fprintf(stderr, "tallowfen: %s\n", e.what());
    return 2;
  }

  if (!options.seedGiven && !options.headless)
    options.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());

  try {
    engine::RuntimeOptions ro;
    ro.seed = options.seed;
    ro.assetsDir = folders.assets;
    ro.persistentDir = folders.data;
    ro.configDir = folders.config;
    engine::Runtime runtime(ro);
    auto summary = RunGame(runtime, options);
    std::printf("%s\n", SummaryLine(summary).c_str());
    std::fflush(stdout);
  } catch (const GameStop& stop) {
    std::fprintf(stderr, "tallowfen: %s\n", stop.what());
    return stop.ExitCode();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tallowfen: %s\n", e.what());
    return 1;
  }
  return 0;
}
