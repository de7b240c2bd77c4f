#include "game/GameComponents.h"

#include <mutex>

#include "camera/CameraComponents.h"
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

namespace {

void RegisterEveryFolder() {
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
}

}  // namespace

void RegisterGameComponents() {
  // Component types are the process's, not a run's (the hooks between folders are a run's, set by
  // InstallRunHooks): registered once, even when several runs start side by side on threads of
  // their own.
  static std::once_flag once;
  std::call_once(once, RegisterEveryFolder);
}

}  // namespace tallowfen
