// The round's HUD and stage information, and the panel that ends a round.
#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MicData.h"
#include "core/MsgDefine.h"
#include "gameplay/GameConfig.h"
#include "platform/SDKManager.h"
#include "platform/SoundManager.h"
#include "scene/SceneGame.h"

namespace tallowfen {
namespace {

// End-of-round panels sit above the HUD and the stage information.
constexpr int kEndPanelIndex = 2;

void PlayEffect(const char* name) {
  MSGCenter::GetInstance().RunListener(MsgDefine::PLAY_EFFECT, std::any(MicData(name, false)));
}

}  // namespace

// Anything but SingleMode counts as a duel here. A round without stage information sets canRuchang
// at once. In the other case the flag is left alone, so this method alone does not let a touch
// enter the shooting view.
void SceneGame::SetUI() {
  const GameConfig& round = GameConfig::GetInstance();
  const bool pvp = round.GameMode != GameConfig::SingleMode;
  if (isGuide || playTest_ || round.IsSpLevel() || pvp)
    canRuchang = true;
  else
    stageInfoPanel = CreatePanel("prefab/ui/stageInfoPanel", 0, false);
  // The duel HUD wins over the tutorial's. Index 0 is used a second time: the HUD goes in below
  // the stage information and moves it from 0 to 1, which leaves 2 for the end panels. It stays
  // hidden until Ruchang activates it.
  const char* hud = pvp ? "prefab/ui/gamePanelPVP" : isGuide ? "prefab/guide/guidePanel" : "prefab/ui/gamePanel";
  gamePanel = CreatePanel(hud, 0, false);
}

void SceneGame::RetryUI() {
  const GameConfig& round = GameConfig::GetInstance();
  if (playTest_ || round.IsSpLevel() || round.GameMode != GameConfig::SingleMode) {
    canRuchang = true;
    return;
  }
  // The old panel goes first, because the assignment below overwrites the only handle UnloadUI
  // could remove it by. Unlike in SetUI, the new one is shown immediately.
  DestroyNode(stageInfoPanel);
  stageInfoPanel = CreatePanel("prefab/ui/stageInfoPanel", kEndPanelIndex, true);
}

// Works for each mode and may be repeated: DestroyNode skips an empty handle and resets it
// afterwards.
void SceneGame::UnloadUI() {
  DestroyNode(gamePanel);
  DestroyNode(winPanel);
  DestroyNode(losePanel);
  DestroyNode(pausePanel);
  DestroyNode(stageInfoPanel);
}

void SceneGame::ShowWinPanel() {
  GameConfig& round = GameConfig::GetInstance();
  if (round.IsSpLevel()) {
    ShowWinPanelSp();
    return;
  }
  SDKManager::FinishLevel(round.config.id);
  PlayEffect("success");
  SoundManager::GetInstance().SetBGMVolume(0.3f);
  // The result is worked out before the refresh message, so a listener reading the round finds the
  // final values. ShowWinPanelSp keeps the same order and differs only in using CalResultSp.
  round.CalResult();
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GameUIRefresh);
  winPanel = CreatePanel(SDKManager::IsNativeAble() ? "prefab/ui/winPanel1" : "prefab/ui/winPanel", kEndPanelIndex,
                         true);
}

void SceneGame::ShowWinPanelSp() {
  GameConfig& round = GameConfig::GetInstance();
  SDKManager::FinishLevel(round.config.id);
  PlayEffect("success");
  SoundManager::GetInstance().SetBGMVolume(0.3f);
  round.CalResultSp();
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GameUIRefresh);
  winPanel = CreatePanel(SDKManager::IsNativeAble() ? "prefab/ui/winPanel1" : "prefab/ui/winPanel", kEndPanelIndex,
                         true);
}

void SceneGame::ShowLosePanel() {
  const GameConfig& round = GameConfig::GetInstance();
  SDKManager::overNum() += 1;
  SDKManager::FailLevel(round.config.id);
  PlayEffect("fail");
  SoundManager::GetInstance().SetBGMVolume(0.3f);
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GameUIRefresh);
  losePanel = CreatePanel(SDKManager::IsNativeAble() ? "prefab/ui/losePanel1" : "prefab/ui/losePanel",
                          kEndPanelIndex, true);
}

// The panel's node is not kept in a member, so UnloadUI does not remove it; the same holds for the
// two panels below.
void SceneGame::ShowPvpOver() {
  GameConfig::GetInstance().CalResultPVP();
  CreatePanel("prefab/ui/pvpOverPanel", kEndPanelIndex, true);
}

void SceneGame::ShowComment() { CreatePanel("prefab/ui/ratePanel", kEndPanelIndex, true); }

void SceneGame::ShowVideo() { CreatePanel("prefab/ui/revivePanel", kEndPanelIndex, true); }

}  // namespace tallowfen
