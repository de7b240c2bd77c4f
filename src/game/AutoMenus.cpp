/*
 * Picks one button per look from whichever screens are up, in a fixed order: sign-in prompt, start
 * screen, gift prompt, map, stage card. Step does the choosing and hands the map to OnMap, which
 * compares the chapter on show with the one `level` belongs to. No route is stored, so each look
 * starts again from what is shown.
 */
#include "game/AutoMenus.h"

#include <string>
#include <string_view>

#include "engine/ui/PageView.h"
#include "game/OnScreen.h"
#include "gameplay/GameConfig.h"
#include "menus/SlidePanel.h"
#include "menus/StageInfo.h"
#include "menus/ViewBigMap.h"
#include "scene/RoundWatch.h"

namespace tallowfen {

using namespace on_screen;

namespace {

// A prompt of that name under the UI root, while it is up and not on its way out.
engine::Node* Prompt(const RoundWatch& watch, std::string_view name) {
  engine::Node* ui = watch.UiRoot();
  if (!ui) return nullptr;
  for (engine::Node* child : ui->Children()) {
    if (child->Name() != name || !child->ActiveInHierarchy() || child->IsDestroyRequested()) continue;
    // A prompt without a SlidePanel cannot be closing, so it counts as up.
    const auto* panel = child->GetComponent<SlidePanel>();
    if (!panel || !panel->IsClosing()) return child;
  }
  return nullptr;
}

}  // namespace

bool AutoMenus::Step(const RoundWatch& watch, int level, float dt) {
  dt_ = dt;
  if (watch.Shown(Screen::Loading)) {
    press_.Forget();
    return true;
  }
  engine::Node* daily = watch.Shown(Screen::Start) ? Prompt(watch, "dailyPanel") : nullptr;
  engine::Node* start = watch.Shown(Screen::Start);
  engine::Node* map = watch.Shown(Screen::BigMap);
  engine::Node* info = watch.Shown(Screen::StageInfo);
  const StageInfo* card = info ? info->GetComponent<StageInfo>() : nullptr;
  // A closing card counts as gone; with no other screen up, Step then returns false.
  if (card && card->IsClosing()) info = nullptr;
  if (!start && !map && !info) return false;
  if (press_.Pausing(dt)) return true;
  if (daily) {
    // Today's coins are taken, as a player takes them.
    Press(ShownChild(*daily, "ok"));
  } else if (start) {
    Press(ShownChild(*start, "start"));
  } else if (engine::Node* gift = map ? Prompt(watch, "giftPanel") : nullptr) {
    // The gift box before a level is passed by: the level is what the walk is for.
    Press(ShownChild(*gift, "close"));
  } else if (map) {
    // OnMap's result is dropped: the map being up is enough to hold the round's player.
    OnMap(*map, level);
  } else {
    Press(ShownChild(*info, "ok"));
  }
  return true;
}

bool AutoMenus::OnMap(engine::Node& map, int level) {
  // Levels count from 1, chapters here from 0. Were LevelNum 20, level 20 would give chapter 0,
  // button 20, and level 21 chapter 1, button 1.
  const int chapterIndex = (level - 1) / GameConfig::LevelNum;
  if (engine::Node* board = ShownChild(map, "stageSelect")) {
    // The board shows another chapter's levels, so the same button number would open the wrong
    // level.
    if (ViewBigMap::MapId != chapterIndex) return Press(ShownChild(map, "back"));
    const int button = level - chapterIndex * GameConfig::LevelNum;
    return Press(ShownChild(*board, ("level" + std::to_string(button)).c_str()));
  }
  engine::Node* pages = ShownChild(map, "mapSelect");
  if (!pages) return false;
  engine::Node* viewNode = ShownChild(*pages, "pageView");
  const auto* view = viewNode ? viewNode->GetComponent<engine::PageView>() : nullptr;
  // No arrow or picture is pressed until the pages have come to rest.
  if (view && view->IsScrolling()) return false;
  if (ViewBigMap::MapId < chapterIndex) return Press(ShownChild(*pages, "right"));
  if (ViewBigMap::MapId > chapterIndex) return Press(ShownChild(*pages, "left"));
  // The pictures are named from 1: chapter index 0 is "map1".
  return Press(ShownChild(*pages, ("map" + std::to_string(chapterIndex + 1)).c_str()));
}

}  // namespace tallowfen
