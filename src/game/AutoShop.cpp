/*
 * Walks from the screens between rounds to the bow page and back, at most one press at a time.
 * Step is the way in: outside the shop it works on the one button that leads nearer, inside it
 * hands over to InShop, which turns to the bow, presses the action and leaves. No route is stored;
 * each call reads the screens shown and asks BowFor again, so once a bow that reaches the level is
 * equipped the answer is 0 and the trip ends by itself. A visit is remembered until the first call
 * outside the shop, where a fruitless one is noted.
 */
#include "game/AutoShop.h"

#include <fmt/format.h>

#include <string_view>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/ui/Selectable.h"
#include "game/OnScreen.h"
#include "gameplay/GameConfig.h"
#include "menus/BowPanel.h"
#include "menus/RoundPanel.h"
#include "scene/RoundWatch.h"

namespace tallowfen {

using namespace on_screen;

namespace {

// Level ids run on from chapter to chapter, starting at 1. If LevelNum were 20, level 20 would
// give 19 / 20 + 1 = chapter 1 and level 21 would give 20 / 20 + 1 = chapter 2. Null when the
// chapter or the level is not in the tables.
const LevelConfig* Level(int id) {
  const auto* chapter = GameData::GetInstance().levelsData.Find((id - 1) / GameConfig::LevelNum + 1);
  if (!chapter) return nullptr;
  for (const LevelConfig& level : *chapter)
    if (level.id == id) return &level;
  return nullptr;
}

}  // namespace

int AutoShop::BowFor(int level) {
  const LevelConfig* config = Level(level);
  if (!config) return 0;
  const GameData& data = GameData::GetInstance();
  const UserData& user = UserData::GetInstance();
  const BowConfig* equipped = data.bowData.Find(user.GetEquipBow());
  if (equipped && equipped->Reaches(config->JianBaDistance)) return 0;
  int best = 0, bestCost = 0;
  for (const auto& [id, bow] : data.bowData) {
    // Only what the bow page can show can be bought.
    if (id < 1 || id > BowPanel::BowCount || !bow.Reaches(config->JianBaDistance)) continue;
    const int cost = user.HaveOwnBow(id) ? 0 : bow.Price;
    if (cost > user.GetCoin()) continue;
    // A best of 0 means none found yet, which works because ids below 1 were skipped above. On
    // equal cost the bow met first stays, so among several owned ones, all at cost 0, the first is
    // taken.
    if (best == 0 || cost < bestCost) {
      best = id;
      bestCost = cost;
    }
  }
  return best;
}

bool AutoShop::Wanted(int level) const {
  if (level == failedLevel_ && UserData::GetInstance().GetCoin() == failedCoins_) return false;
  return BowFor(level) != 0;
}

bool AutoShop::Step(const RoundWatch& watch, int level, float dt) {
  dt_ = dt;
  if (!enabled || watch.Shown(Screen::Loading)) return false;
  if (engine::Node* shop = watch.Shown(Screen::Shop)) return InShop(*shop, level);
  if (visiting_) {
    // Back from the shop: without the bow (the page would not sell it), the way there is not
    // taken again at this purse.
    visiting_ = false;
    if (BowFor(level) != 0) {
      failedLevel_ = level;
      failedCoins_ = UserData::GetInstance().GetCoin();
    }
  }
  if (!Wanted(level)) return false;
  // Whatever stands before the screens is answered first by whoever answers it.
  for (std::string_view prompt : {"ratePanel", "revivePanel", "earnPanel", "bowRangePanel", "dailyPanel", "giftPanel"})
    if (PanelNamed(watch, prompt)) return false;
  if (press_.Pausing(dt)) return true;
  for (Screen end : {Screen::Win, Screen::Lose})
    if (engine::Node* panel = watch.Shown(end)) {
      const auto* round = panel->GetComponent<RoundPanel>();
      // A panel that is already closing counts as a step taken, so nothing is pressed on it while
      // it goes.
      return (round && round->IsClosing()) || Towards(ShownChild(*panel, "menu"));
    }
  if (engine::Node* map = watch.Shown(Screen::BigMap)) return Towards(ShownChild(*map, "back"));
  if (engine::Node* start = watch.Shown(Screen::Start)) return Towards(ShownChild(*start, "shop"));
  return false;
}

// True also on the calls where Press is still only looking at the button, so the walk keeps its
// turn until the tap falls.
bool AutoShop::Towards(engine::Node* button) {
  const auto* selectable = button ? button->GetComponent<engine::Selectable>() : nullptr;
  if (!button || (selectable && !selectable->IsInteractableNow())) return false;
  Press(button);
  return true;
}

bool AutoShop::InShop(engine::Node& shop, int level) {
  if (!visiting_) {
    visiting_ = true;
    visitPresses_ = 0;
  }
  if (press_.Pausing(dt_)) return true;
  UserData& user = UserData::GetInstance();
  // The tap goes through the input and is answered later, so success is looked for on a following
  // call. Clearing pressedFor_ keeps the line from being reported twice.
  if (pressedFor_ != 0 && user.HaveEquipBow(pressedFor_)) {
    const BowConfig& bow = GameData::GetInstance().bowData[pressedFor_];
    report(ownedBefore_ ? fmt::format("shop: equipped bow {} ({}), coins {}", bow.id, bow.Name, user.GetCoin())
                        : fmt::format("shop: bought bow {} ({}) for {}, coins {}", bow.id, bow.Name, bow.Price,
                                      user.GetCoin()));
    pressedFor_ = 0;
  }
  const int want = BowFor(level);
  if (want == 0 || visitPresses_ >= AutoShop::MostPresses) {
    Leave(shop);
    return true;
  }
  engine::Node* pageNode = ShownChild(shop, "BowPanel");
  BowPanel* page = pageNode ? pageNode->GetComponent<BowPanel>() : nullptr;
  if (!page) {
    if (Press(ShownChild(shop, "tabBow"))) ++visitPresses_;
    return true;
  }
  if (page->index != want) {
    // The shorter way round the bows.
    const int ahead = (want - page->index + BowPanel::BowCount) % BowPanel::BowCount;
    if (Press(ShownChild(*pageNode, ahead <= BowPanel::BowCount / 2 ? "right" : "left"))) ++visitPresses_;
    return true;
  }
  engine::Node* action = ShownChild(*pageNode, "coin");
  const auto* button = action ? action->GetComponent<engine::Selectable>() : nullptr;
  if (!button || !button->IsInteractableNow()) {
    // The page will not sell it after all: nothing to do here.
    Leave(shop);
    return true;
  }
  // Read before the press: once the bow is equipped, a bought one can no longer be told from one
  // owned all along.
  const bool owned = user.HaveOwnBow(want);
  if (Press(action)) {
    ++visitPresses_;
    pressedFor_ = want;
    ownedBefore_ = owned;
  }
  return true;
}

void AutoShop::Leave(engine::Node& shop) {
  engine::Node* top = shop.FindDeep("TopBar");
  if (Press(ShownChild(top ? *top : shop, "back"))) ++visitPresses_;
}

}  // namespace tallowfen
