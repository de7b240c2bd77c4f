#include "game/GameComponents.h"

#include "camera/CameraComponents.h"
#include "hud/HudComponents.h"
#include "menus/MenusComponents.h"
#include "menus/PanelsComponents.h"
#include "menus/BetweenComponents.h"
#include "hud/GuideComponents.h"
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
  RegisterHudComponents();
  RegisterMenusComponents();
  RegisterPanelsComponents();
  RegisterBetweenComponents();
  RegisterGuideComponents();
}

}  // namespace tallowfen
