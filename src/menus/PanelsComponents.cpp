/*
 * Registers the round's panels under the names by which templates ask for them, which has to
 * happen before such a template is built.
 */
#include "menus/PanelsComponents.h"

#include "engine/ComponentRegistry.h"
#include "menus/LosePanel.h"
#include "menus/PausePanel.h"
#include "menus/RatePanel.h"
#include "menus/RevivePanel.h"
#include "menus/WinPanel.h"
#include "menus/earnPanel.h"

namespace tallowfen {

// A new panel needs its include above as well as a line here.
void RegisterPanelsComponents() {
  engine::ComponentRegistry::Register<WinPanel>("WinPanel");
  engine::ComponentRegistry::Register<LosePanel>("LosePanel");
  engine::ComponentRegistry::Register<RevivePanel>("RevivePanel");
  engine::ComponentRegistry::Register<earnPanel>("earnPanel");
  engine::ComponentRegistry::Register<RatePanel>("RatePanel");
  engine::ComponentRegistry::Register<PausePanel>("PausePanel");
}

}  // namespace tallowfen
