#include "game/AutoPanels.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/Node.h"
#include "game/OnScreen.h"
#include "hud/GuideWindow.h"
#include "hud/ItemBar.h"
#include "menus/RoundPanel.h"
#include "menus/SlidePanel.h"
#include "scene/RoundWatch.h"

namespace tallowfen {

using namespace on_screen;

namespace {

// A panel on its way out answers nothing more; the player waits for what comes after it.
bool Closing(const engine::Node& panel) {
  if (const auto* p = panel.GetComponent<RoundPanel>()) return p->IsClosing();
  if (const auto* p = panel.GetComponent<SlidePanel>()) return p->IsClosing();
  return false;
}

}  // namespace

bool AutoPanels::Step(const RoundWatch& watch, float dt) {
  engine::Node* ui = watch.UiRoot();
  if (!ui) return false;
  // The topmost panel is the one a player answers: the UI root's last children draw on top.
  // Each panel's template name with the button pressed on it.
  static constexpr std::pair<std::string_view, const char*> kAnswers[] = {
      {"bowRangePanel", "close"},  // the bow is short of the target: played as it is
      {"buySurePanel", "close"},   // nothing is bought in a round
      {"coinNotEnoughPanel", "close"},
      {"ratePanel", "close"},      // the rating prompt, then the win panel
      {"revivePanel", "no"},       // no video: the lose panel
      {"earnPanel", "ok"},         // a reward watched for is taken
      {"pvpOverPanel", "RematchBtn"},
      {"pausePanel", "resume"},
      {"pausePanel1", "resume"},
      {"winPanel", "Next"},
      {"winPanel1", "Next"},
      {"losePanel", "retry"},
      {"losePanel1", "retry"},
  };
  const auto& children = ui->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    engine::Node* panel = *it;
    if (!Up(panel)) continue;
    for (const auto& [name, button] : kAnswers) {
      if (panel->Name() != name) continue;
      if (Closing(*panel) || press_.Pausing(dt)) return true;
      engine::Node* target = ShownChild(*panel, button);
      // A chapter's last level has no next one: back to the map, where the walk goes on.
      if (!target && std::string_view(button) == "Next") target = ShownChild(*panel, "menu");
      press_.Press(target, dt);
      return true;
    }
  }

  engine::Node* hud = watch.Shown(Screen::Hud);
  if (!hud) return false;
  // The first-play tutorial ends on a card whose button starts the game.
  if (hud->GetComponent<GuideWindow>()) {
    engine::Node* end = ShownChild(*hud, "end");
    if (!end) return false;
    if (!press_.Pausing(dt)) press_.Press(ShownChild(*end, "start"), dt);
    return true;
  }
  // An item tutorial holds the round until its item, lifted onto the overlay, is tapped.
  ItemBar* bar = hud->GetComponent<ItemBar>();
  engine::Node* overlay = bar ? bar->GuideOverlay() : nullptr;
  if (!Up(overlay)) return false;
  if (press_.Pausing(dt)) return true;
  engine::Node* item = bar->GuideMode() == 1 ? (bar->miaozhun ? bar->miaozhun->GetNode() : nullptr) : bar->Item1.Get();
  if (item && item->IsChildOf(overlay)) press_.Press(item, dt);
  return true;
}

}  // namespace tallowfen
