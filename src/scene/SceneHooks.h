#pragma once
// What the game scene takes from the folders above it (the PVP menus, the world map, the
// command line), filled in by the composition root for each run before the scene is made.

#include <functional>

#include "engine/Runtime.h"

namespace tallowfen {

struct SceneHooks {
  // Play-testing: a single-player level, or a duel stage, to go to once the game has started,
  // instead of the start screen; 0: none.
  int startLevel = 0;
  int startPvp = 0;
  // Books a duel of that stage as the PVP menu does and goes on to it (or to the menu, when the
  // purse is short); false when there is nothing to go to.
  std::function<bool(int stage)> bookDuel;
  // Clears the world map's gift flag when a single-player round is built.
  std::function<void()> clearMapGift;

  // This run's hooks.
  static SceneHooks& Get() { return engine::Runtime::Current().Global<SceneHooks>(); }
};

}  // namespace tallowfen
