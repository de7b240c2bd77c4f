#include "game/GameComponents.h"

#include "menus/MenusComponents.h"
#include "platform/PlatformComponents.h"
#include "screens/ScreensComponents.h"
#include "targets/TargetsComponents.h"

namespace tallowfen {

void RegisterGameComponents() {
  RegisterPlatformComponents();
  RegisterScreensComponents();
  RegisterTargetsComponents();
  RegisterMenusComponents();
}

}  // namespace tallowfen
