#include "game/PanelHooks.h"

#include "engine/Resources.h"
#include "game/DuelPlayTest.h"
#include "hud/ItemBar.h"
#include "menus/BuySurePanel.h"
#include "menus/ViewBigMap.h"
#include "menus/WinPanel.h"
#include "scene/SceneHooks.h"

namespace tallowfen {

namespace {

void OpenBuySurePanel(engine::Node* host, int type, int id, int price) {
  engine::ResourcePtr resource = engine::Resources::Load("prefab/ui/buySurePanel");
  engine::Node* panel = resource ? engine::Resources::Instantiate(resource, host) : nullptr;
  if (BuySurePanel* buy = panel ? panel->GetComponent<BuySurePanel>() : nullptr) buy->data = BuyData{type, id, price};
}

}  // namespace

void InstallRunHooks() {
  ItemBar::OpenPurchase() = OpenBuySurePanel;
  // The gift box before the next level is the map's to offer: the win panel raises the map's
  // flag, a round being built lowers it (only when raised: runs side by side never write it).
  WinPanel::OfferMapGift() = [] { ViewBigMap::gift = 1; };
  SceneHooks& scene = SceneHooks::Get();
  scene.clearMapGift = [] {
    if (ViewBigMap::gift != 0) ViewBigMap::gift = 0;
  };
  // A duel asked for on the command line is booked as the PVP menu books one.
  scene.bookDuel = BookPlayTestDuel;
}

}  // namespace tallowfen
