#include "menus/LosePanel.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "gameplay/GameConfig.h"
#include "platform/SDKManager.h"
#include "platform/SoundManager.h"

namespace tallowfen {

void LosePanel::Configure(const engine::TemplateSettings& settings) {
  ConfigurePanel(settings);
  BindButton(settings, "retry", [this] { OnClickRetry(); });
  BindButton(settings, "menu", [this] { OnClickMenu(); });
}

std::string LosePanel::TitleText(int shotsLeft) {
  // What ended the round: the level's shots used up, or else the quiver empty with shots to spare.
  return shotsLeft <= 0 ? "OUT OF SHOTS" : "OUT OF ARROWS";
}

void LosePanel::Awake() {
  RoundPanel::Awake();
  const GameConfig& round = GameConfig::GetInstance();
  if (engine::Node* title = GetNode()->FindDeep("Title"))
    if (auto* text = title->GetComponent<engine::Text>()) text->text = TitleText(round.HitNum);
  if (!Native) IntoAct();
  SDKManager::ShowFullScreenAdFail();
  if (Native) {
    if (SDKManager::GetNativeWithBanner())
      SDKManager::ShowBanner();
    else
      SDKManager::HideBanner();
    SDKManager::ShowPopNative();
  }
}

void LosePanel::OnClickRetry() {
  // Two legs: the card flies out and the second finds it gone (a native card, which never came
  // in, takes only the second).
  // The retry's stage information lets the hero in when it closes, so this panel does not.
  const bool started = OutToAct(Native ? 1 : 2, [this] {
    SDKManager::HideNative();
    SDKManager::ShowBanner();
    DestroySelf();
  });
  if (started) MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Retry);
}

void LosePanel::OnClickMenu() {
  if (!Leave()) return;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("map")));
}

void LosePanel::OnBack() { OnClickMenu(); }

void LosePanel::OnDestroy() {
  SoundManager::GetInstance().SetBGMVolume(1.0f);
  SoundManager::GetInstance().StopEffect();
  RoundPanel::OnDestroy();
}

}  // namespace tallowfen
