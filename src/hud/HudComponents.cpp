/*
 * Enters the round's HUD view and its banner in the engine's component registry by class name.
 */
#include "hud/HudComponents.h"

#include "engine/ComponentRegistry.h"
#include "hud/CompleteTip.h"
#include "hud/ViewGame.h"

namespace tallowfen {

void RegisterHudComponents() {
  engine::ComponentRegistry::Register<ViewGame>("ViewGame");
  engine::ComponentRegistry::Register<CompleteTip>("CompleteTip");
}

}  // namespace tallowfen
