// tallowfen: the program. Parses the flags, sets up the data folders and one Runtime, installs
// the game and runs it on the chosen backend; prints a one-line JSON summary last.

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/DataFolders.h"
#include "app/GameSession.h"
#include "app/ReplaySetup.h"
#include "app/RunSummary.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace {

engine::LogLevel EchoLevel(const std::string& name) {
  if (name == "error") return engine::LogLevel::Error;
  if (name == "warn") return engine::LogLevel::Warning;
  if (name == "debug") return engine::LogLevel::Debug;
  return engine::LogLevel::Info;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tallowfen::app;
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  CommandLine& options = parsed.options;
  engine::Log::SetEchoLevel(EchoLevel(options.logLevel));

  // A replay is read first: a bad one stops the run before any folder is touched.
  ReplaySetup replay;
  replay.recordFile = options.record;
  if (!options.replay.empty()) {
    try {
      replay.play = LoadReplay(options.replay, options);
    } catch (const GameStop& stop) {
      std::fprintf(stderr, "tallowfen: %s\n", stop.what());
      return stop.ExitCode();
    }
  }

  DataFolders folders;
  try {
    folders = ResolveDataFolders(options.dataDir, options.assetsDir);
  } catch (const engine::FileError& e) {
    std::fprintf(stderr, "tallowfen: %s\n", e.what());
    return 2;
  }
  // Taken before anything is read or written: a second copy leaves every file as it found it.
  std::optional<DataFolderLock> lock;
  try {
    lock.emplace(folders.data);
  } catch (const DataFolderLock::AlreadyRunning& e) {
    std::fprintf(stderr, "tallowfen: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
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
    // A replay runs on the screen it was recorded on (a window's size is set from the same).
    if (replay.play) {
      ro.screenWidth = replay.play->screenWidth;
      ro.screenHeight = replay.play->screenHeight;
    }
    if (replay.play || !replay.recordFile.empty()) replay.progress = ProgressDigestIn(folders.data);
#if TALLOWFEN_HAVE_WEB
    if (!options.headless) {
      StartInBrowser(ro, options);
      return 0;  // the browser runs the frames from here
    }
#endif
    engine::Runtime runtime(ro);
    auto summary = RunGame(runtime, options, replay);
    std::printf("%s\n", SummaryLine(summary).c_str());
    std::fflush(stdout);
  } catch (const engine::UnusableFileError& e) {
    // A folder or a FIFO where the game keeps a file: the data folder is unusable, as for a
    // folder that cannot be written.
    std::fprintf(stderr, "tallowfen: %s; the data folder cannot be used until it is moved away\n", e.what());
    return 2;
  } catch (const GameStop& stop) {
    std::fprintf(stderr, "tallowfen: %s\n", stop.what());
    return stop.ExitCode();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tallowfen: %s\n", e.what());
    return 1;
  }
  return 0;
}
