#pragma once
// Monkey mode: the headless game played for N frames by MonkeyInput's random hands, with every
// frame watched for what must never happen: an error escaping a frame, an error in the log (a
// handler or routine that failed), a round that shows the same state for 60 game seconds, and a
// save on disk that does not load back into the progress in play. The first failure stops the
// run with the seed and the frame, so `--monkey N --seed S` replays it exactly.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::headless {
class HeadlessBackend;
}

namespace tallowfen::app {

struct MonkeyOptions {
  long long frames = 10000;
  std::uint64_t seed = 1;
  double stallSeconds = 60.0;
  int saveCheckEvery = 600;  // frames between two looks at the save
};

struct MonkeyFailure {
  long long frame = 0;
  std::string what;
};

// Runs the monkey on a game already installed in the backend's Runtime. Adds the counts of what
// it did to `summary`; returns the first failure, if any.
std::optional<MonkeyFailure> RunMonkey(engine::headless::HeadlessBackend& backend, const MonkeyOptions& options,
                                       nlohmann::ordered_json& summary);

}  // namespace tallowfen::app
