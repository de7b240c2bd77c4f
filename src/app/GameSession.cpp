#include "app/GameSession.h"

#include <cmath>

#include "app/RunSummary.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"

namespace tallowfen::app {
namespace {

// A headless run with neither --frames nor --seconds plays this long.
constexpr double kDefaultHeadlessSeconds = 10.0;

nlohmann::ordered_json RunHeadless(engine::Runtime& runtime, const CommandLine& options) {
  engine::headless::HeadlessBackend backend(runtime);
  if (options.frames)
    backend.RunFrames(static_cast<int>(*options.frames));
  else
    backend.RunSeconds(options.seconds.value_or(kDefaultHeadlessSeconds));
  return MakeRunSummary(runtime);
}

}  // namespace

nlohmann::ordered_json RunGame(engine::Runtime& runtime, const CommandLine& options) {
  return RunHeadless(runtime, options);
}

}  // namespace tallowfen::app
