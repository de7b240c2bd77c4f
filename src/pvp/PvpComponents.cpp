/*
 * Ties the PVP component classes to the names templates use for them. It has to run before a
 * template naming one of them is built, and each string must match the templates exactly, whatever
 * the class is called.
 */
#include "pvp/PvpComponents.h"

#include "engine/ComponentRegistry.h"
#include "pvp/PvpMatchPanel.h"
#include "pvp/PvpOverPanel.h"
#include "pvp/PvpPanel.h"
#include "pvp/PvpReadyPanel.h"
#include "pvp/TurnCtrl.h"
#include "pvp/GamePanelPvp.h"

namespace tallowfen {

void RegisterPvpComponents() {
  engine::ComponentRegistry::Register<PvpPanel>("PvpPanel");
  engine::ComponentRegistry::Register<PvpReadyPanel>("PvpReadyPanel");
  engine::ComponentRegistry::Register<PvpMatchPanel>("PvpMatchPanel");
  engine::ComponentRegistry::Register<TurnCtrl>("TurnCtrl");
  engine::ComponentRegistry::Register<PvpOverPanel>("PvpOverPanel");
  engine::ComponentRegistry::Register<GamePanelPvp>("GamePanelPvp");
}

}  // namespace tallowfen
