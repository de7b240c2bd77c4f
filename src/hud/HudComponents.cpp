#include "hud/HudComponents.h"

#include "engine/ComponentRegistry.h"
#include "hud/CompleteTip.h"

namespace tallowfen {

void RegisterHudComponents() { engine::ComponentRegistry::Register<CompleteTip>("CompleteTip"); }

}  // namespace tallowfen
