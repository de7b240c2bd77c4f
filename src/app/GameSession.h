#pragma once
// Runs the game on the backend the flags pick and returns the run's summary.

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ReplaySetup.h"

namespace engine {
class Runtime;
struct RuntimeOptions;
}

namespace tallowfen::app {

// The game asked to stop with a message for the player (not a crash).
class GameStop : public std::runtime_error {
 public:
  GameStop(const std::string& message, int exitCode) : std::runtime_error(message), exitCode_(exitCode) {}
  int ExitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

// `replay` says what is played back and where the run's own replay goes (both may be empty).
nlohmann::ordered_json RunGame(engine::Runtime& runtime, const CommandLine& options, const ReplaySetup& replay);

#if TALLOWFEN_HAVE_WEB
// Starts the game in the browser and returns: the browser runs the frames. The Runtime made from
// runtimeOptions lives until a bounded run (--frames, --seconds) ends, which prints the summary
// line as RunGame's caller does.
void StartInBrowser(const engine::RuntimeOptions& runtimeOptions, const CommandLine& options);
#endif

}  // namespace tallowfen::app
