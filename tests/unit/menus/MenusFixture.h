#pragma once
// A run of the game for the menus' panels and decorations, hearing every message they send.

#include "unit/menus/PanelFixture.h"

namespace test {

class MenusFixture : public PanelFixture {
 protected:
  MenusFixture() {
    using M = tallowfen::MsgDefine;
    Hear({M::Msg_ChangeArrow, M::Msg_GameUIRefresh, M::Msg_EnableBlank, M::Msg_EnableBuff, M::Msg_GoTo,
          M::Msg_CoinUpdate, M::Msg_ChangeMap, M::Msg_ShowStageSelect, M::Msg_ClickStageButton, M::Msg_StartAnim,
          M::Msg_MapClick});
  }
};

}  // namespace test
