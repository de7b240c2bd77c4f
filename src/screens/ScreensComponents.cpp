/*
 * Registers the component types under the names templates attach them by; LoadingPanel registers
 * itself, the others go through the registry here.
 */
#include "screens/ScreensComponents.h"

#include "engine/ComponentRegistry.h"
#include "screens/DeviceHint.h"
#include "screens/LoadingPanel.h"
#include "screens/LoadingProgress.h"
#include "screens/SceneBase.h"

namespace tallowfen {

void RegisterScreensComponents() {
  LoadingPanel::RegisterType();
  engine::ComponentRegistry::Register<LoadingProgress>("LoadingProgress");
  engine::ComponentRegistry::Register<DeviceHint>("DeviceHint");
  engine::ComponentRegistry::Register<SceneBase>("SceneBase");
}

}  // namespace tallowfen
