/*
 * Ties the string "ButtonSound" to its class; templates must use that exact string.
 */
#include "platform/PlatformComponents.h"

#include "engine/ComponentRegistry.h"
#include "platform/ButtonSound.h"

namespace tallowfen {

void RegisterPlatformComponents() {
  engine::ComponentRegistry::Register<ButtonSound>("ButtonSound");
}

}  // namespace tallowfen
