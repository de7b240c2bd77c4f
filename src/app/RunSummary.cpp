#include "app/RunSummary.h"

#include <cmath>

#include "engine/Runtime.h"

namespace tallowfen::app {

nlohmann::ordered_json MakeRunSummary(engine::Runtime& runtime) {
  nlohmann::ordered_json j;
  j["frames"] = runtime.GetTime().FrameCount();
  // Milliseconds are plenty; keeps the line free of float noise.
  j["game_seconds"] = std::round(runtime.GetTime().GameTime() * 1000.0) / 1000.0;
  j["seed"] = runtime.GetRandom().GetSeed();
  return j;
}

std::string SummaryLine(const nlohmann::ordered_json& summary) { return summary.dump(); }

}  // namespace tallowfen::app
