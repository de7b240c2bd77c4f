#pragma once
// The game as the program installs it: its component types, the hooks the lower layers take
// from here, and the game scene itself ("prefab/scene/SceneGame": cameras, light, the aiming
// backdrop and the UI root with its loading panel, under the scene controller). The controller
// does the rest of the start-up: managers at once, the view loader, the configuration tables and
// the player's progress on its first frame, then the "start" view.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace tallowfen {

struct GameStartOptions {
  // Play-testing: build this single-player level's round straight away instead of the start view.
  std::optional<int> level;
  // Play-testing: a duel of this PVP stage straight away (its fee taken as the PVP menu takes it).
  std::optional<int> pvp;
  // A built-in player plays the rounds, with this skill (0 … 1).
  std::optional<float> autoplay;
  // Where the built-in player's lines go (one per shot and per round); standard output if unset.
  std::function<void(const std::string&)> report;
};

// Returns the scene's root node; throws std::runtime_error when the scene template is missing.
engine::Node* InstallGame(const GameStartOptions& options = {});

// Adds what the game knows to the run's summary: coins, unlocked chapters and levels, the view
// shown, the level in play (or null), the native host, the shots and rounds played, the last
// round's score and the duels played and won.
void AddGameToSummary(nlohmann::ordered_json& summary);

}  // namespace tallowfen
