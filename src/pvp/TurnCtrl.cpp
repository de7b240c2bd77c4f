/*
 * Each start of the banner goes through Begin, which redraws it and restarts one timed routine;
 * when the wait ends, the routine sends the message and deactivates the node.
 */
#include "pvp/TurnCtrl.h"

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "gameplay/GameConfig.h"
#include "hud/UiHooks.h"

namespace tallowfen {

void TurnCtrl::Configure(const engine::TemplateSettings& settings) {
  YouTurn = settings.NodeRef("YouTurn");
  Player1Turn = settings.NodeRef("Player1Turn");
  const auto badges = settings.NodeRefs("turns");
  for (std::size_t i = 0; i < turns.size() && i < badges.size(); ++i) turns[i] = badges[i];
}

void TurnCtrl::Refresh() {
  const GameConfig& round = GameConfig::GetInstance();
  const bool mine = round.turn == 1;
  ui::Show(YouTurn, mine);
  ui::Show(Player1Turn, !mine);
  // The counts are of shots left: 5 left gives index 0, the first badge, and 2 left gives index 3.
  const int shot = 5 - (mine ? round.HitNum : round.HitNumPlayer1);
  for (int i = 0; i < static_cast<int>(turns.size()); ++i) ui::Show(turns[i], i == shot);
}

void TurnCtrl::OnEnable() { Begin(); }

void TurnCtrl::Start() { Begin(); }

void TurnCtrl::Begin() {
  Refresh();
  // Activation and the first frame both land here; one wait, one "Msg_Player1Shoot".
  if (wait_) StopRoutine(wait_);
  wait_ = StartRoutine(HideLater());
}

engine::Routine TurnCtrl::HideLater() {
  co_await engine::WaitSeconds(ShowTime);
  // Cleared so that the next Begin does not try to stop a routine that has already run its course.
  wait_ = {};
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Player1Shoot);
  GetNode()->SetActive(false);
}

}  // namespace tallowfen
