/*
 * Enters the tutorial's two component classes in the engine's registry under their own class
 * names.
 */
#include "hud/GuideComponents.h"

#include "engine/ComponentRegistry.h"
#include "hud/GuideWindow.h"
#include "hud/HandAct.h"

namespace tallowfen {

void RegisterGuideComponents() {
  engine::ComponentRegistry::Register<GuideWindow>("GuideWindow");
  engine::ComponentRegistry::Register<HandAct>("HandAct");
}

}  // namespace tallowfen
