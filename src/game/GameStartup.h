#pragma once
// The game's start-up as the program runs it: the process-wide managers when the scene comes up,
// then, on the first frame, the view loader, the configuration tables and the player's progress.
// The view loader's own first frame then loads the "start" view.

#include <nlohmann/json.hpp>

#include "engine/Component.h"

namespace tallowfen {

class GameStartup : public engine::Component {
 public:
  // Adds what the start-up knows to the run's summary: coins, unlocked chapters and levels,
  // the view shown, the native host.
  static void AddToSummary(nlohmann::ordered_json& summary);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace tallowfen
