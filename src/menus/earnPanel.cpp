/*
 * Grants one arrow when the panel is confirmed, then announces it and resumes the round once the
 * panel is on its way out.
 */
#include "menus/earnPanel.h"

#include <any>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {

void earnPanel::Configure(const engine::TemplateSettings& settings) {
  ConfigurePanel(settings);
  BindButton(settings, "ok", [this] { OnClickOK(); });
}

void earnPanel::Awake() {
  RoundPanel::Awake();
  IntoAct();
}

void earnPanel::OnClickOK() {
  // The arrow is added before the closing animation, so without this check a second tap would add
  // another.
  if (IsClosing()) return;
  GameConfig::GetInstance().AddArrow(1);
  OutToAct(2, [this] {
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_IncreaseArrowNum, std::any(1));
    MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ContinueGame);
    DestroySelf();
  });
}

void earnPanel::OnBack() { OnClickOK(); }

}  // namespace tallowfen
