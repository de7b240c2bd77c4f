#include "game/GameComponents.h"

#include "camera/CameraComponents.h"
#include "game/PanelHooks.h"
#include "hud/GuideComponents.h"
#include "hud/HudComponents.h"
#include "hud/ItemComponents.h"
#include "menus/BetweenComponents.h"
#include "menus/MenusComponents.h"
#include "menus/PanelsComponents.h"
#include "platform/PlatformComponents.h"
#include "pvp/PvpComponents.h"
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
  RegisterItemComponents();
  RegisterPvpComponents();
  InstallPanelHooks();
}

}  // namespace tallowfen
