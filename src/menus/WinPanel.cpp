#include "menus/WinPanel.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "gameplay/GameConfig.h"
#include "engine/Runtime.h"
#include "platform/SDKManager.h"
#include "platform/SoundManager.h"
#include "scene/LevelStart.h"

namespace tallowfen {
namespace {

struct WinPanelHooks {
  std::function<void()> offerMapGift;
};

}  // namespace

std::function<void()>& WinPanel::OfferMapGift() { return engine::Runtime::Current().Global<WinPanelHooks>().offerMapGift; }

void WinPanel::Configure(const engine::TemplateSettings& settings) {
  ConfigurePanel(settings);
  normal = Ref(settings, "normal");
  sp = Ref(settings, "sp");
  Score = Ref(settings, "Score");
  Coin = Ref(settings, "Coin");
  coinSp = Ref(settings, "coinSp");
  star1 = Ref(settings, "star1");
  star2 = Ref(settings, "star2");
  star3 = Ref(settings, "star3");
  metal = Ref(settings, "metal");
  Next = Ref(settings, "Next");
  tasks_.Configure(settings);
  BindButton(settings, "retry", [this] { OnClickRetry(); });
  BindButton(settings, "Next", [this] { OnClickNext(); });
  BindButton(settings, "menu", [this] { OnClickMenu(); });
}

void WinPanel::Awake() {
  const GameConfig& round = GameConfig::GetInstance();
  if (round.IsSpLevel()) {
    SetActive(sp, true);
    SetActive(normal, false);
    SetText(coinSp, "Bonus:+" + std::to_string(round.Coin));
  } else {
    SetActive(sp, false);
    SetActive(normal, true);
    FillNormal();
  }
  RoundPanel::Awake();  // the card, the buttons, the back-key stack
  if (!Native) IntoAct();
  SDKManager::ShowFullScreenAdWin();
  if (Native) {
    if (SDKManager::GetNativeWithBanner())
      SDKManager::ShowBanner();
    else
      SDKManager::HideBanner();
    SDKManager::ShowWinNative();
  }
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBuff, std::any(false));
}

void WinPanel::FillNormal() {
  const GameConfig& round = GameConfig::GetInstance();
  const LevelData& result = round.CurData;
  SetText(Score, "Score:" + std::to_string(result.Score));
  SetText(Coin, "Bonus:+" + std::to_string(round.Coin));
  // The middle star lights first, then the left one, then the right one.
  SetActive(star2, result.Star >= 1);
  SetActive(star1, result.Star >= 2);
  SetActive(star3, result.Star >= 3);
  SetActive(metal, result.Metal);
  SetActive(Next, round.config.Level + 1 <= GameConfig::LevelNum);
  tasks_.Fill(round.config, result);
}

void WinPanel::Closed(bool allowEntrance) {
  SDKManager::HideNative();
  SDKManager::ShowBanner();
  if (allowEntrance) MSGCenter::GetInstance().RunListener(MsgDefine::Msg_StartAnim);
  DestroySelf();
}

void WinPanel::OnClickRetry() {
  // The retry brings up the level's stage information again, whose closing lets the hero in: the
  // panel going must not let him in while that card is still up.
  if (!OutToAct(Native ? 0 : 1, [this] { Closed(false); })) return;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Retry);
}

void WinPanel::OnClickNext() {
  if (IsClosing()) return;
  const int next = GameConfig::GetInstance().config.id + 1;
  // A gap in the configuration leaves the player on this panel rather than in an empty level.
  if (!PrepareLevel(next) || !Leave()) return;
  std::string destination = "game";
  // With a gift advertisement ready, the map offers the gift box before the level.
  if (SDKManager::IsGiftAvilable()) {
    if (OfferMapGift()) OfferMapGift()();
    destination = "map";
  }
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(destination));
}

void WinPanel::OnClickMenu() {
  if (!Leave()) return;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("map")));
}

void WinPanel::OnBack() { OnClickMenu(); }

void WinPanel::OnDestroy() {
  SoundManager::GetInstance().SetBGMVolume(1.0f);
  SoundManager::GetInstance().StopEffect();
  RoundPanel::OnDestroy();
}

}  // namespace tallowfen
