/*
 * Pays for a rating or declines it; either way the card slides out and ShowWin then announces the
 * win panel and removes this one. The base's OutToAct refuses a second exit, so ShowWin is queued
 * at most once.
 */
#include "menus/RatePanel.h"

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "platform/SDKManager.h"

namespace tallowfen {

void RatePanel::Configure(const engine::TemplateSettings& settings) {
  ConfigurePanel(settings);
  BindButton(settings, "rate", [this] { OnClickRate(); });
  BindButton(settings, "close", [this] { OnClickClose(); });
}

void RatePanel::Awake() {
  RoundPanel::Awake();
  IntoAct(RateLift, RateRestY);
}

void RatePanel::ShowWin() {
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ShowWin);
  DestroySelf();
}

void RatePanel::OnClickRate() {
  // OutToAct would refuse only after the coins had been added, so closing is tested before the
  // first side effect.
  if (IsClosing()) return;
  UserData::GetInstance().AddCoin(RateReward);
  engine::Runtime::Current().Prefs().SetInt(PrefKeys::Rate, 1);
  OutToAct(1, [this] { ShowWin(); });
  SDKManager::Comment();
}

void RatePanel::OnClickClose() { OutToAct(1, [this] { ShowWin(); }); }

void RatePanel::OnBack() { OnClickClose(); }

}  // namespace tallowfen
