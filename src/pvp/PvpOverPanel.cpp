/*
 * Shows the outcome of a duel from the totals, fee and opponent held in GameConfig, then lets the
 * player talk or leave. Awake turns the nodes stored by Configure into widgets and connects the
 * buttons, and Start fills the panel in once. The phrase buttons all end in Say, while back and
 * rematch each publish one message and then call Close.
 */
#include "pvp/PvpOverPanel.h"

#include <any>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "hud/UiHooks.h"

namespace tallowfen {

void PvpOverPanel::Configure(const engine::TemplateSettings& settings) {
  youCoinNode_ = settings.NodeRef("YouCoin");
  playerCoinNode_ = settings.NodeRef("PlayerCoin");
  youTxtNode_ = settings.NodeRef("YouTxt");
  playerTxtNode_ = settings.NodeRef("PlayerTxt");
  playerNameNode_ = settings.NodeRef("PlayerName");
  YouWin = settings.NodeRef("YouWin");
  YouLose = settings.NodeRef("YouLose");
  PlayerWin = settings.NodeRef("PlayerWin");
  PlayerLose = settings.NodeRef("PlayerLose");
  TalkPanel = settings.NodeRef("TalkPanel");
  YouTalk = settings.NodeRef("YouTalk");
  PlayerTalk = settings.NodeRef("PlayerTalk");
  YouNan = settings.NodeRef("YouNan");
  YouNv = settings.NodeRef("YouNv");
  PlayerNan = settings.NodeRef("PlayerNan");
  PlayerNv = settings.NodeRef("PlayerNv");
  back_ = settings.NodeRef("BackBtn");
  rematch_ = settings.NodeRef("RematchBtn");
  talk_ = settings.NodeRef("TalkBtn");
  nice_ = settings.NodeRef("NiceBtn");
  oops_ = settings.NodeRef("OopsBtn");
  thanks_ = settings.NodeRef("ThanksBtn");
  well_ = settings.NodeRef("WellBtn");
  close_ = settings.NodeRef("CloseBtn");
}

void PvpOverPanel::Awake() {
  YouCoin = ui::Widget<engine::Text>(youCoinNode_);
  PlayerCoin = ui::Widget<engine::Text>(playerCoinNode_);
  YouTxt = ui::Widget<engine::Text>(youTxtNode_);
  PlayerTxt = ui::Widget<engine::Text>(playerTxtNode_);
  PlayerName = ui::Widget<engine::Text>(playerNameNode_);
  ui::OnClick(back_.Get(), this, &PvpOverPanel::OnClickBack);
  ui::OnClick(rematch_.Get(), this, &PvpOverPanel::OnClickRematch);
  ui::OnClick(talk_.Get(), this, &PvpOverPanel::OnClickTalk);
  ui::OnClick(nice_.Get(), this, &PvpOverPanel::OnClickNice);
  ui::OnClick(oops_.Get(), this, &PvpOverPanel::OnClickOops);
  ui::OnClick(thanks_.Get(), this, &PvpOverPanel::OnClickThanks);
  ui::OnClick(well_.Get(), this, &PvpOverPanel::OnClickWell);
  ui::OnClick(close_.Get(), this, &PvpOverPanel::OnClickClose);
  backKey_.Enter(*this);
}

void PvpOverPanel::Start() {
  const GameConfig& round = GameConfig::GetInstance();
  ui::SetText(PlayerName, round.PlayerId);
  const bool youMale = UserData::GetInstance().GetEquipHero() == 1;
  ui::Show(YouNan, youMale);
  ui::Show(YouNv, !youMale);
  // The opponent's hero comes from round.sex, which the matching screen writes when it finds the
  // opponent.
  ui::Show(PlayerNan, round.sex == 1);
  ui::Show(PlayerNv, round.sex != 1);

  // One roll from 0 to 10 decides whether the opponent speaks: 6 to 10 show the bubble, so it
  // appears in five cases out of eleven.
  const int r = engine::Runtime::Current().GetRandom().Range(0, 11);
  const bool won = round.TotalBull >= round.TotalBullPlayer1;  // a draw is the player's
  // Both stakes go to the winner: a fee of 100 shows 200 on one side and 0 on the other. This is
  // display text only; nothing here changes the purse.
  const std::string prize = std::to_string(2 * round.pvpConfig.Fee);
  ui::Show(YouWin, won);
  ui::Show(PlayerLose, won);
  ui::Show(YouLose, !won);
  ui::Show(PlayerWin, !won);
  ui::SetText(YouCoin, won ? prize : "0");
  ui::SetText(PlayerCoin, won ? "0" : prize);
  ui::Show(TalkPanel, false);
  ui::Show(YouTalk, false);
  ui::Show(PlayerTalk, r > 5);
  // The phrase is the opponent's, so it praises the player after a win and thanks the player after
  // a loss.
  if (r > 5) ui::SetText(PlayerTxt, won ? "Well done!" : "Thanks!");
}

void PvpOverPanel::OnClickTalk() { ui::Show(TalkPanel, !ui::Shown(TalkPanel)); }

// Picking a phrase also folds the phrase list away. The bubble stays up, and a later phrase
// replaces its text.
void PvpOverPanel::Say(const std::string& phrase) {
  ui::Show(TalkPanel, false);
  ui::Show(YouTalk, true);
  ui::SetText(YouTxt, phrase);
}

// Also reached from the device back key through OnBack, so the closing_ check covers a key press
// that follows a tap.
void PvpOverPanel::OnClickBack() {
  if (closing_) return;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("pvp")));
  Close();
}

void PvpOverPanel::OnClickRematch() {
  if (closing_) return;
  MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Retry);
  Close();
}

void PvpOverPanel::Close() {
  // A second tap before the panel is gone must not send its message twice.
  closing_ = true;
  engine::Destroy(GetNode());
}

}  // namespace tallowfen
