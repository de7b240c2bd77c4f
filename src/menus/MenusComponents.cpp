/*
 * Ties each menu component class to a name string in the engine's ComponentRegistry. One function
 * makes all the registrations in a row, keeps no state and reports nothing back. Register is
 * instantiated with each class, which is why each class's header is included here.
 */
#include "menus/MenusComponents.h"

#include "engine/ComponentRegistry.h"
#include "menus/BowAround.h"
#include "menus/BowRangePanel.h"
#include "menus/BuySurePanel.h"
#include "menus/CoinNotEnoughPanel.h"
#include "menus/CoinUpdater.h"
#include "menus/ImageBreathParam.h"
#include "menus/ImageHeartBeat.h"
#include "menus/ImgBreath.h"
#include "menus/MapSelect.h"
#include "menus/QuitPanel.h"
#include "menus/SettingsPanel.h"
#include "menus/SingleMap.h"
#include "menus/StageButton.h"
#include "menus/StageInfo.h"
#include "menus/StageSelect.h"
#include "menus/TextFade.h"
#include "menus/ViewBigMap.h"
#include "menus/ViewStart.h"

namespace tallowfen {

// The quoted string is the lookup key and is independent of the C++ identifier. A class can be
// renamed freely while its string stays the same, but a changed string cuts off every template
// that still uses the old one. A component added to this list needs its include as well as its
// line.
void RegisterMenusComponents() {
  engine::ComponentRegistry::Register<CoinUpdater>("CoinUpdater");
  engine::ComponentRegistry::Register<TextFade>("TextFade");
  engine::ComponentRegistry::Register<BowAround>("BowAround");
  engine::ComponentRegistry::Register<ImgBreath>("ImgBreath");
  engine::ComponentRegistry::Register<ImageBreathParam>("ImageBreathParam");
  engine::ComponentRegistry::Register<ImageHeartBeat>("ImageHeartBeat");
  engine::ComponentRegistry::Register<BuySurePanel>("BuySurePanel");
  engine::ComponentRegistry::Register<BowRangePanel>("BowRangePanel");
  engine::ComponentRegistry::Register<CoinNotEnoughPanel>("CoinNotEnoughPanel");
  engine::ComponentRegistry::Register<ViewStart>("ViewStart");
  engine::ComponentRegistry::Register<ViewBigMap>("ViewBigMap");
  engine::ComponentRegistry::Register<MapSelect>("MapSelect");
  engine::ComponentRegistry::Register<SingleMap>("SingleMap");
  engine::ComponentRegistry::Register<StageSelect>("StageSelect");
  engine::ComponentRegistry::Register<StageButton>("StageButton");
  engine::ComponentRegistry::Register<StageInfo>("StageInfo");
  engine::ComponentRegistry::Register<QuitPanel>("QuitPanel");
  engine::ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
}

}  // namespace tallowfen
