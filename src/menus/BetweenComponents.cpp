/*
 * Ties component types to the string names they are registered under in ComponentRegistry,
 * covering the shop with its pages and tabs, the missions, the sign-in calendar and the gift box.
 * A lookup by one of these names can succeed only after this function has run.
 */
#include "menus/BetweenComponents.h"

#include "engine/ComponentRegistry.h"
#include "menus/ArrowPanel.h"
#include "menus/BowPanel.h"
#include "menus/ChildPanel.h"
#include "menus/ComPanel.h"
#include "menus/DailyButton.h"
#include "menus/DailyPanel.h"
#include "menus/GiftPanel.h"
#include "menus/MissionButton.h"
#include "menus/MissionPanel.h"
#include "menus/QuiverPanel.h"
#include "menus/ShopToggleGroup.h"
#include "menus/shopPanel.h"

namespace tallowfen {

void RegisterBetweenComponents() {
  // The key is a plain string, separate from the type argument: renaming the class leaves it
  // unchanged, and editing the string changes the name the component is registered under.
  engine::ComponentRegistry::Register<shopPanel>("shopPanel");
  engine::ComponentRegistry::Register<ChildPanel>("ChildPanel");
  engine::ComponentRegistry::Register<BowPanel>("BowPanel");
  engine::ComponentRegistry::Register<ArrowPanel>("ArrowPanel");
  engine::ComponentRegistry::Register<ComPanel>("ComPanel");
  engine::ComponentRegistry::Register<QuiverPanel>("QuiverPanel");
  engine::ComponentRegistry::Register<ShopToggleGroup>("ShopToggleGroup");
  engine::ComponentRegistry::Register<MissionButton>("MissionButton");
  engine::ComponentRegistry::Register<MissionPanel>("MissionPanel");
  engine::ComponentRegistry::Register<DailyPanel>("DailyPanel");
  engine::ComponentRegistry::Register<DailyButton>("DailyButton");
  engine::ComponentRegistry::Register<GiftPanel>("GiftPanel");
}

}  // namespace tallowfen
