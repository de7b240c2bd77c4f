#pragma once
// A run of the game for the PVP menus and the duel's panels: the menus' panel fixture with the
// HUD's, the targets' and the duel's components, the item bar's purchase confirmation, and every
// message these panels send heard.

#include "unit/menus/PanelFixture.h"
#include "hud/HudComponents.h"
#include "hud/ItemBar.h"
#include "hud/ItemComponents.h"
#include "menus/BuySurePanel.h"
#include "pvp/PvpComponents.h"
#include "scene/Wind.h"
#include "targets/TargetsComponents.h"
#include "engine/ComponentRegistry.h"

namespace test {

class PvpFixture : public PanelFixture {
 protected:
  PvpFixture() {
    tallowfen::RegisterItemComponents();
    tallowfen::RegisterHudComponents();
    tallowfen::RegisterTargetsComponents();
    tallowfen::RegisterPvpComponents();
    // Registered with the game scene's components in the game; the duel HUD carries one.
    engine::ComponentRegistry::Register<tallowfen::Wind>("Wind");
    // The composition root opens the confirmation for the item bar the same way.
    tallowfen::ItemBar::OpenPurchase() = [](engine::Node* host, int type, int id, int price) {
      engine::Node* panel = engine::Resources::Instantiate(engine::Resources::Load("prefab/ui/buySurePanel"), host);
      panel->GetComponent<tallowfen::BuySurePanel>()->data = tallowfen::BuyData{type, id, price};
    };
    using M = tallowfen::MsgDefine;
    Hear({M::Msg_ChangeArrow, M::Msg_GameUIRefresh, M::Msg_EnableBlank, M::Msg_EnableBuff, M::Msg_GoTo,
          M::Msg_CoinUpdate, M::Msg_HidePvpBack, M::Msg_Player1Shoot, M::Msg_Retry, M::Msg_RemoveGuide,
          M::Msg_EnableJianbaMove, M::Msg_DestroyLastArrow});
  }
};

}  // namespace test
