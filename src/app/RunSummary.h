#pragma once
// The one-line JSON summary the program prints last, so scripts and CI can read a run.

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Runtime;
}

namespace tallowfen::app {

// {"frames":…,"game_seconds":…,"seed":…} plus what the game adds about its state.
nlohmann::ordered_json MakeRunSummary(engine::Runtime& runtime);
std::string SummaryLine(const nlohmann::ordered_json& summary);

}  // namespace tallowfen::app
