#include "game/GameComponents.h"

#include "camera/CameraComponents.h"
#include "menus/MenusComponents.h"
#include "menus/BetweenComponents.h"
#include "platform/PlatformComponents.h"
#include "scene/SceneComponents.h"
#include "screens/ScreensComponents.h"
#include "targets/TargetsComponents.h"

namespace tallowfen {

void RegisterGameComponents() {
  RegisterPlatformComponents();
  RegisterScreensComponents();
  RegisterTargetsComponents();
  RegisterCameraComponents();
  RegisterSceneComponents();
  RegisterMenusComponents();
  RegisterBetweenComponents();
}

}  // namespace tallowfen
