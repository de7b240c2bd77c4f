/*
 * Starts a duel without a walk through the menus, or ends at the duel menu when the purse is
 * short. BookPlayTestDuel finds the stage, books the match and fills in the opponent, and only
 * then sends the message that changes the view, so the round's data is there first. On the
 * short-purse path it leaves a node behind that waits, frame by frame, for the menu to appear and
 * then presses Play itself.
 */
#include "game/DuelPlayTest.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "pvp/PvpMatchPanel.h"
#include "pvp/PvpReadyPanel.h"
#include "scene/RoundWatch.h"

namespace tallowfen {
namespace {

void GoTo(const char* view) { MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string(view))); }

// Turns the PVP menu's carousel to the stage once it is shown and presses Play there, which,
// with the purse short, opens the shortage prompt; then it goes.
class ShortFeePrompt : public engine::Component {
 public:
  int stage = 1;

 protected:
  void Update() override {
    const RoundWatch* watch = RoundWatch::Current();
    engine::Node* menu = watch ? watch->Node(Screen::Pvp) : nullptr;
    PvpReadyPanel* carousel = menu ? menu->GetComponentInChildren<PvpReadyPanel>() : nullptr;
    if (!carousel) return;  // not yet loaded, or still hidden
    carousel->curIndex = stage;
    carousel->InitUI();
    carousel->OnClickPlay();
    // One press is enough; if the node stayed, its next Update would press Play again.
    engine::Destroy(GetNode());
  }
};

}  // namespace

bool BookPlayTestDuel(int stage) {
  const PvpLevelConfig* config = GameData::GetInstance().pvpData.Find(stage);
  if (!config) {
    engine::Log::Error("--pvp {}: the configuration has no such duel stage; the start screen is shown", stage);
    return false;
  }
  GameConfig& round = GameConfig::GetInstance();
  // Set before the booking, so it holds on the short-purse path as well; an unknown stage has
  // returned by now and leaves the mode untouched.
  round.GameMode = GameConfig::PvpMode;
  UserData& user = UserData::GetInstance();
  if (!PvpReadyPanel::BookMatch(*config)) {
    engine::Log::Warn("--pvp {}: the entry fee of \"{}\" is {} coins and the purse holds {}; the duel menu shows the "
                      "shortage prompt",
                      stage, config->name, config->Fee, user.GetCoin());
    engine::Node::Create("ShortFeePrompt")->AddComponentConfigured<ShortFeePrompt>([&](ShortFeePrompt& p) {
      p.stage = stage;
    });
    GoTo("pvp");
    return true;
  }
  engine::Random& dice = engine::Runtime::Current().GetRandom();
  round.sex = dice.Range(1, 3);
  // The sex is rolled first because the opponent's roll takes it as an argument.
  round.PlayerData = PvpMatchPanel::RollOpponent(stage, round.sex);
  round.PlayerId = PvpMatchPanel::RollOpponentName();
  engine::Log::Info("--pvp {}: a duel on \"{}\" against {}, entry fee {} taken ({} coins left)", stage, config->name,
                    round.PlayerId, config->Fee, user.GetCoin());
  GoTo("game");
  return true;
}

}  // namespace tallowfen
