#include "game/PanelHooks.h"

#include <optional>

#include "engine/Resources.h"
#include "game/DuelPlayTest.h"
#include "hud/ItemBar.h"
#include "menus/BuySurePanel.h"
#include "menus/ViewBigMap.h"
#include "menus/WinPanel.h"
#include "pvp/GamePanelPvp.h"
#include "scene/Breath.h"
#include "scene/SceneGame.h"

namespace tallowfen {

namespace {

void OpenBuySurePanel(engine::Node* host, int type, int id, int price) {
  engine::ResourcePtr resource = engine::Resources::Load("prefab/ui/buySurePanel");
  engine::Node* panel = resource ? engine::Resources::Instantiate(resource, host) : nullptr;
  if (BuySurePanel* buy = panel ? panel->GetComponent<BuySurePanel>() : nullptr) buy->data = BuyData{type, id, price};
}

void PlayerTimedOut() {
  SceneGame* scene = SceneGame::Current();
  if (!scene) return;
  scene->timeOut = true;  // the frame loop calls off a draw in progress
  scene->canOp = false;   // and no new one starts before the next turn
  if (engine::Node* hand = scene->handRoot.Get()) hand->SetActive(false);
}

bool PlayerShotReleased() {
  const SceneGame* scene = SceneGame::Current();
  return scene && !scene->canOp;
}

std::optional<glm::vec3> PlayerSight() {
  const SceneGame* scene = SceneGame::Current();
  const Breath* hand = scene ? scene->hand.Get() : nullptr;
  if (!hand) return std::nullopt;
  return hand->GetZhunxingPos();
}

}  // namespace

void InstallPanelHooks() {
  ItemBar::OpenPurchase = OpenBuySurePanel;
  GamePanelPvp::Scene = {PlayerTimedOut, PlayerShotReleased, PlayerSight};
  SceneGame::BookDuel = BookPlayTestDuel;
}

void InstallRunHooks() {
  // The gift box before the next level is the map's to offer: the win panel raises the map's
  // flag, a round being built lowers it (only when raised: runs side by side never write it).
  WinPanel::OfferMapGift() = [] { ViewBigMap::gift = 1; };
  SceneGame::ClearMapGift = [] {
    if (ViewBigMap::gift != 0) ViewBigMap::gift = 0;
  };
}

}  // namespace tallowfen
