#pragma once
// The program's side of replays: reading a --replay file and taking the run's start from it,
// the header of a --record file, and writing one.

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "engine/ReplayFile.h"

namespace engine {
class Runtime;
}

namespace tallowfen::app {

struct ReplaySetup {
  std::optional<engine::Replay> play;  // --replay: the replay being played
  std::string recordFile;              // --record: where the run's replay goes at its end
  std::string progress;                // digest of the progress the run starts from
};

// Reads the --replay file and makes the options its run's start (seed, start options, screen,
// frames). Throws GameStop (exit 2) naming the file and what is wrong with it.
engine::Replay LoadReplay(const std::string& file, CommandLine& options);

// The digest of the progress in the data folder ("none" when there is none yet).
std::string ProgressDigestIn(const std::filesystem::path& dataFolder);

// The header of the replay of a run with these options, started now on this Runtime's screen.
engine::Replay RecordHeader(const CommandLine& options, engine::Runtime& runtime, const std::string& progress);

// Writes the replay (atomically); throws GameStop (exit 2) when the file cannot be written.
void SaveReplay(engine::Runtime& runtime, const engine::Replay& replay, const std::string& file);

// Warns when the progress differs from the one the replay started from.
void CheckReplayProgress(const engine::Replay& replay, const std::string& progress);

}  // namespace tallowfen::app
