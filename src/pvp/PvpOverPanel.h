#pragma once
// The result of a duel: who won (a draw is the player's win), the coins each side takes, both
// heroes, the opponent's parting line now and then, a few phrases the player can say, and the
// ways on: back to the PVP menu, or a rematch on the same stage (no new fee; the opponent
// repeats its plan).

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/ui/Text.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class PvpOverPanel : public engine::Component, public LayerOderInterface {
 public:
  engine::Handle<engine::Text> YouCoin, PlayerCoin;
  engine::Handle<engine::Node> YouWin, YouLose, PlayerWin, PlayerLose;
  engine::Handle<engine::Node> TalkPanel, YouTalk, PlayerTalk;
  engine::Handle<engine::Text> YouTxt, PlayerTxt, PlayerName;
  engine::Handle<engine::Node> YouNan, YouNv, PlayerNan, PlayerNv;

  void Configure(const engine::TemplateSettings& settings);

  void OnClickBack();
  void OnClickRematch();
  void OnClickTalk();
  void OnClickNice() { Say("Nice try!"); }
  void OnClickOops() { Say("Oopsie!!"); }
  void OnClickThanks() { Say("Thanks!"); }
  void OnClickWell() { Say("Well done!"); }
  void OnClickClose() { Say("So close!"); }
  void OnBack() override { OnClickBack(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  void Say(const std::string& phrase);
  void Close();

  engine::Handle<engine::Node> youCoinNode_, playerCoinNode_, youTxtNode_, playerTxtNode_, playerNameNode_;
  engine::Handle<engine::Node> back_, rematch_, talk_, nice_, oops_, thanks_, well_, close_;
  bool closing_ = false;
};

}  // namespace tallowfen
