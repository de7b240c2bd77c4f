/*
 * Puts both component types into the registry, which must happen before a template naming either
 * is instantiated.
 */
#include "hud/ItemComponents.h"

#include "engine/ComponentRegistry.h"
#include "hud/GuidePanel.h"
#include "hud/ItemBar.h"

namespace tallowfen {

void RegisterItemComponents() {
  engine::ComponentRegistry::Register<ItemBar>("ItemBar");
  engine::ComponentRegistry::Register<GuidePanel>("GuidePanel");
}

}  // namespace tallowfen
