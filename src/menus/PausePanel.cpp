/*
 * Pauses the music, fills a card with the round's state and sends Msg_EnableBuff with false.
 * Resume and retry send their messages at once and let the card fly out, with Closed as the last
 * step; menu sends the round to the map and leaves the card to go with its view. OutToAct and
 * Leave refuse once the panel is closing, so only one of these three ways out takes effect.
 */
#include "menus/PausePanel.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "gameplay/GameConfig.h"
#include "platform/SDKManager.h"
#include "platform/SoundManager.h"
#include "menus/MenuTemplates.h"
#include "menus/SettingsPanel.h"
#include "engine/Scene.h"

namespace tallowfen {

// Buttons are only noted here by key. RoundPanel::Awake attaches the clicks, so one bound after
// that would stay dead.
void PausePanel::Configure(const engine::TemplateSettings& settings) {
  ConfigurePanel(settings);
  normal = Ref(settings, "normal");
  sp = Ref(settings, "sp");
  red = Ref(settings, "red");
  yellow = Ref(settings, "yellow");
  blue = Ref(settings, "blue");
  tasks_.Configure(settings);
  BindButton(settings, "resume", [this] { OnClickResume(); });
  BindButton(settings, "retry", [this] { OnClickRetry(); });
  BindButton(settings, "menu", [this] { OnClickMenu(); });
  BindButton(settings, "settings", [this] { OnClickSettings(); });
}

void PausePanel::OnClickSettings() {
  // While a settings card is up, another tap opens no second one. Once that card is gone the
  // handle gives null and the button works again.
  if (settingsPanel.Get()) return;
  engine::Node* panel = CreateFromTemplate(SettingsPanel::Path, GetNode()->Parent(), true);
  if (panel) panel->SetAsLastSibling();
  settingsPanel = panel;
}

void PausePanel::OnDestroy() {
  // The settings card is this panel's sibling, not its child, so it would not go along with the
  // panel's node.
  if (engine::Node* panel = settingsPanel.Get()) engine::Destroy(panel);
  RoundPanel::OnDestroy();
}

void PausePanel::Awake() {
  SoundManager::GetInstance().PauseBGM();
  const GameConfig& round = GameConfig::GetInstance();
  if (round.IsSpLevel()) {
    SetActive(sp, true);
    SetActive(normal, false);
    SetText(red, "x" + std::to_string(round.red));
    SetText(yellow, "x" + std::to_string(round.yellow));
    SetText(blue, "x" + std::to_string(round.blue));
  } else {
    SetActive(sp, false);
    SetActive(normal, true);
    tasks_.Fill(round.config, round.CurData);
  }
  // This call looks up `bg`, so it has to come before IntoAct, which does nothing without a card.
  RoundPanel::Awake();
  if (!Native) IntoAct();
  SDKManager::ShowFullScreenAdPause();
  if (Native) {
    if (SDKManager::GetNativeWithBanner())
      SDKManager::ShowBanner();
    else
      SDKManager::HideBanner();
  }
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBuff, std::any(false));
}

// The end step of resume and retry. The banner is shown again whichever way Awake left it.
void PausePanel::Closed() {
  SDKManager::HideNative();
  SDKManager::ShowBanner();
  DestroySelf();
}

void PausePanel::OnClickResume() {
  // With Native there are no legs, so the sequence holds nothing but the call to Closed.
  if (!OutToAct(Native ? 0 : 1, [this] { Closed(); })) return;
  SoundManager::GetInstance().ResumeBGM();
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBuff, std::any(true));
}

void PausePanel::OnClickRetry() {
  if (!OutToAct(Native ? 0 : 1, [this] { Closed(); })) return;
  // A special arrow bought or equipped for the round is used up by trying again.
  UserData& user = UserData::GetInstance();
  user.LockArrow(user.GetEquipArrow());
  SoundManager::GetInstance().ResumeBGM();
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Retry);
}

void PausePanel::OnClickMenu() {
  if (!Leave()) return;
  SoundManager::GetInstance().ResumeBGM();
  // The explicit std::string matters: std::any would store a bare literal as a const char*, and an
  // any_cast to std::string would then fail.
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("map")));
}

void PausePanel::OnBack() { OnClickResume(); }

}  // namespace tallowfen
