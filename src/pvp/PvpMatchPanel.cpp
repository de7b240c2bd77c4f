/*
 * Plays the waiting screen before a duel. Start rolls a search time and an opponent, Update counts
 * up to that time, and Found reveals the opponent and starts the StartMatch routine, which opens
 * the game view and removes the menu. The opponent is handed on through GameConfig: PlayerData is
 * set in Start, PlayerId and sex in Found.
 */
#include "pvp/PvpMatchPanel.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MicData.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "hud/UiHooks.h"

namespace tallowfen {

namespace {
engine::Random& Dice() { return engine::Runtime::Current().GetRandom(); }
}  // namespace

void PvpMatchPanel::Configure(const engine::TemplateSettings& settings) {
  playerNameNode_ = settings.NodeRef("PlayerName");
  selfNumNode_ = settings.NodeRef("SelfNum");
  playerNumNode_ = settings.NodeRef("PlayerNum");
  timeNode_ = settings.NodeRef("time");
  SelfCoin = settings.NodeRef("SelfCoin");
  PlayerCoin = settings.NodeRef("PlayerCoin");
  SelfNan = settings.NodeRef("SelfNan");
  SelfNv = settings.NodeRef("SelfNv");
  PlayerNan = settings.NodeRef("PlayerNan");
  PlayerNv = settings.NodeRef("PlayerNv");
  SexShadow = settings.NodeRef("SexShadow");
  Search = settings.NodeRef("Search");
  Vs = settings.NodeRef("Vs");
}

void PvpMatchPanel::Awake() {
  PlayerName = ui::Widget<engine::Text>(playerNameNode_);
  SelfNum = ui::Widget<engine::Text>(selfNumNode_);
  PlayerNum = ui::Widget<engine::Text>(playerNumNode_);
  time = ui::Widget<engine::Text>(timeNode_);
}

// Range leaves out its upper end, so stage 1 gives bows 1 to 4, stage 2 gives 2 to 4 and stage 3
// gives 3 or 4. Any other stage gets bow 4 without a roll.
int PvpMatchPanel::RollOpponentBow(int stage) {
  switch (stage) {
    case 1: return Dice().Range(1, 5);
    case 2: return Dice().Range(2, 5);
    case 3: return Dice().Range(3, 5);
    default: return 4;
  }
}

DataDefine PvpMatchPanel::RollOpponent(int stage, int sex) {
  DataDefine opponent;
  opponent.EquipBow = RollOpponentBow(stage);
  opponent.EquipArrow = Dice().Range(1, 7);
  opponent.EquipEffect = Dice().Range(0, 4);
  opponent.EquipHero = sex;
  return opponent;
}

std::string PvpMatchPanel::RollOpponentName() { return "Player" + std::to_string(Dice().Range(10, 99999)); }

void PvpMatchPanel::Start() {
  GameConfig& round = GameConfig::GetInstance();
  matchTime = Dice().Range(MatchTimeMin, MatchTimeMax);
  count = 0.0f;
  // Either 1 or 2, kept in a field because Found needs the same value for round.sex and for the
  // hero it shows; a second roll there could disagree with EquipHero.
  playerSex = Dice().Range(1, 3);
  round.PlayerData = RollOpponent(round.pvpConfig.id, playerSex);

  ui::SetText(PlayerName, "Waiting");
  ui::Show(SelfCoin, false);
  ui::Show(PlayerCoin, false);
  const bool selfMale = UserData::GetInstance().GetEquipHero() == 1;
  ui::Show(SelfNan, selfMale);
  ui::Show(SelfNv, !selfMale);
  ui::SetText(SelfNum, std::to_string(round.pvpConfig.Fee));
  ui::SetText(PlayerNum, std::to_string(round.pvpConfig.Fee));
  ui::Show(PlayerNan, false);
  ui::Show(PlayerNv, false);
  ui::Show(SexShadow, true);
  ui::Show(Search, true);
  ui::Show(Vs, false);
  ui::SetText(time, "0");
}

void PvpMatchPanel::Update() {
  if (matched) return;
  count += engine::Runtime::Current().GetTime().DeltaTime();
  // The cast drops the fraction, so 7.9 seconds shows as 7.
  ui::SetText(time, std::to_string(static_cast<int>(count)));
  if (count >= matchTime) Found();
}

void PvpMatchPanel::Found() {
  // Set first, so that Update returns early from now on and StartMatch is started once.
  matched = true;
  GameConfig& round = GameConfig::GetInstance();
  round.PlayerId = RollOpponentName();
  round.sex = playerSex;
  ui::SetText(PlayerName, round.PlayerId);
  ui::Show(PlayerNan, playerSex == 1);
  ui::Show(PlayerNv, playerSex != 1);
  ui::Show(SexShadow, false);
  ui::Show(SelfCoin, true);
  ui::Show(PlayerCoin, true);
  ui::Show(Search, false);
  ui::Show(Vs, true);
  MSGCenter& center = MSGCenter::GetInstance();
  // PvpPanel listens for this and hides its back button.
  center.RunListener(MsgDefine::Msg_HidePvpBack);
  center.RunListener(MsgDefine::PLAY_EFFECT, std::any(MicData("match", false)));
  StartRoutine(StartMatch());
}

engine::Routine PvpMatchPanel::StartMatch() {
  co_await engine::WaitSeconds(StartDelay);
  // The menu is two levels up: matching layer -> the menu's root -> the menu.
  engine::Node* menu = GetNode();
  // Stops early at a node without a parent, so the walk never ends on null.
  for (int up = 0; up < 2 && menu && menu->Parent(); ++up) menu = menu->Parent();
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("game")));
  // Comes after the message because this panel hangs under the menu and goes with it. If the walk
  // found no parent, nothing is destroyed.
  if (menu && menu != GetNode()) engine::Destroy(menu);
}

}  // namespace tallowfen
