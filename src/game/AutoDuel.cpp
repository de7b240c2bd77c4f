/*
 * Plays the duel side of the built-in player as one decision per Step call: the screen that is up
 * picks the handler, and a handler presses at most one button. The result panel is looked for
 * first, then the shortage prompt, then the PVP menu, and only then the way there. `wanted` ties
 * the calls together: AfterRound sets it, OnMenu steers the carousel by it, and it returns to 0
 * once Play is pressed or the duel is given up.
 */
#include "game/AutoDuel.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Runtime.h"
#include "game/OnScreen.h"
#include "gameplay/GameConfig.h"
#include "pvp/PvpMatchPanel.h"
#include "pvp/PvpReadyPanel.h"
#include "scene/RoundWatch.h"

namespace tallowfen {

using namespace on_screen;

bool AutoDuel::InDuel() { return GameConfig::GetInstance().GameMode == GameConfig::PvpMode; }

bool AutoDuel::PlayersTurn(const RoundWatch& watch) {
  return InDuel() && watch.Turn() == 1 && watch.TurnStarted() && watch.MayShoot();
}

std::string AutoDuel::Where() {
  const GameConfig& round = GameConfig::GetInstance();
  return InDuel() ? fmt::format("duel stage {}", round.pvpConfig.id) : fmt::format("level {}", round.config.id);
}

int AutoDuel::StageToPlay() {
  const GameData& data = GameData::GetInstance();
  const UserData& user = UserData::GetInstance();
  const BowConfig* bow = data.bowData.Find(user.GetEquipBow());
  for (int id = PvpReadyPanel::StageCount; id >= 1; --id) {
    const PvpLevelConfig* stage = data.pvpData.Find(id);
    // Twice the fee must be in the purse: with 100 coins a fee of 50 passes and one of 51 does
    // not. An unknown bow fits no stage, so the result is 0.
    if (bow && stage && bow->Reaches(stage->JianBaDistance) && 2 * stage->Fee <= user.GetCoin()) return id;
  }
  return 0;
}

void AutoDuel::AfterRound(int roundsFinished) {
  // A duel still pending keeps its stage; it is not chosen anew.
  if (wanted > 0 || !DueAfter(roundsFinished)) return;
  wanted = StageToPlay();
}

bool AutoDuel::Step(const RoundWatch& watch, float dt) {
  dt_ = dt;
  if (engine::Node* panel = PanelNamed(watch, "pvpOverPanel")) return OnResult(*panel);
  // With the result panel gone, leftover reading time must not carry over to the next one.
  if (read_ > 0.0f) read_ = 0.0f;
  if (engine::Node* prompt = PanelNamed(watch, "coinNotEnoughPanel")) {
    // The purse is short of the fee: no duel this time.
    wanted = 0;
    if (!press_.Pausing(dt)) Press(ShownChild(*prompt, "close"));
    return true;
  }
  if (engine::Node* menu = watch.Shown(Screen::Pvp)) return OnMenu(*menu);
  return wanted > 0 && TowardsDuel(watch);
}

bool AutoDuel::TowardsDuel(const RoundWatch& watch) {
  if (press_.Pausing(dt_)) return true;
  for (Screen end : {Screen::Win, Screen::Lose})
    if (engine::Node* panel = watch.Shown(end)) {
      Press(ShownChild(*panel, "menu"));
      return true;
    }
  if (engine::Node* map = watch.Shown(Screen::BigMap)) {
    Press(ShownChild(*map, "back"));
    return true;
  }
  engine::Node* start = watch.Shown(Screen::Start);
  // Today's sign-in, when it is offered, is the start screen's to answer first.
  if (!start || PanelNamed(watch, "dailyPanel")) return false;
  Press(ShownChild(*start, "pvp"));
  return true;
}

bool AutoDuel::OnResult(engine::Node& panel) {
  // The handle makes the report happen once per panel, though this runs every frame while the
  // panel is up.
  if (reported_.Get() != &panel) {
    reported_ = &panel;
    ++duels_;
    const GameConfig& round = GameConfig::GetInstance();
    // A tie counts as won.
    const bool won = round.TotalBull >= round.TotalBullPlayer1;
    report(fmt::format("duel {}: stage {} {} {} to {}, coins +{}", duels_, round.pvpConfig.id, won ? "won" : "lost",
                       round.TotalBull, round.TotalBullPlayer1, won ? 2 * round.pvpConfig.Fee : 0));
    read_ = ReadResult;
    return true;
  }
  if (read_ > 0.0f) {
    read_ -= dt_;
    return true;
  }
  if (press_.Pausing(dt_)) return true;
  // `wanted` is cleared only when Press returns true; otherwise the next look tries again.
  if (Press(ShownChild(panel, rematch ? "RematchBtn" : "BackBtn")) && !rematch) wanted = 0;
  return true;
}

bool AutoDuel::OnMenu(engine::Node& menu) {
  if (press_.Pausing(dt_)) return true;
  // The search for an opponent is waited out; it leads into the duel by itself.
  if (menu.GetComponentInChildren<PvpMatchPanel>()) return true;
  PvpReadyPanel* carousel = menu.GetComponentInChildren<PvpReadyPanel>();
  if (!carousel) return true;  // the stage layer is about to show
  engine::Node& layer = *carousel->GetNode();
  if (wanted <= 0) {
    Press(ShownChild(menu, "BackBtn"));
    return true;
  }
  if (carousel->curIndex != wanted) {
    // The shorter way round the four stages.
    const int ahead = (wanted - carousel->curIndex + PvpReadyPanel::StageCount) % PvpReadyPanel::StageCount;
    // With four stages, going from 1 to 4 gives ahead = 3, so left; from 4 to 1 gives 1, so right.
    // A distance of 2 goes right.
    Press(ShownChild(layer, ahead <= PvpReadyPanel::StageCount / 2 ? "RightBtn" : "LeftBtn"));
    return true;
  }
  if (Press(ShownChild(layer, "PlayBtn"))) wanted = 0;
  return true;
}

}  // namespace tallowfen
