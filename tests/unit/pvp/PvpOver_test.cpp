/*
 * Tests the two panels that frame a duel's shots: the result shown at the end and the banner that
 * announces each turn. Both take what they show from the round, so the tests write the scores, the
 * turn and the shots left first and only then open or activate the panel. What follows, a rematch,
 * the way back to the menu or the start of a turn, is checked by the messages sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PvpFixture.h"
#include "engine/ui/Text.h"
#include "pvp/TurnCtrl.h"

namespace {

using Strings = std::vector<std::string>;

class PvpOverTest : public test::PvpFixture {
 protected:
  std::string Shown(const char* name) const {
    engine::Node* n = ui.Find(name);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool Visible(const char* name) const { return ui.Find(name) != nullptr; }
};

// The draw at 40:40 counts as the player's win, and the whole prize goes to one side, never split.
TEST_F(PvpOverTest, ResultShowsWinnerAndCoinsWithADrawForThePlayer) {
  struct Case { int you, them; bool won; };
  for (const Case c : {Case{40, 40, true}, Case{41, 39, true}, Case{30, 44, false}}) {
    tallowfen::GameConfig& round = Round();
    round.pvpConfig = Config().pvpData[2];
    round.TotalBull = c.you;
    round.TotalBullPlayer1 = c.them;
    round.PlayerId = "Player4242";
    round.sex = 2;
    engine::Handle<engine::Node> panel = Open("prefab/ui/pvpOverPanel");
    backend.RunFrames(2);
    // The winner gets twice the entry fee and the loser's text is "0".
    const std::string prize = std::to_string(2 * round.pvpConfig.Fee);
    EXPECT_EQ(Visible("YouWin"), c.won) << c.you << ":" << c.them;
    EXPECT_EQ(Visible("PlayerLose"), c.won);
    EXPECT_EQ(Visible("YouLose"), !c.won);
    EXPECT_EQ(Visible("PlayerWin"), !c.won);
    EXPECT_EQ(Shown("YouCoin"), c.won ? prize : "0");
    EXPECT_EQ(Shown("PlayerCoin"), c.won ? "0" : prize);
    EXPECT_EQ(Shown("PlayerName"), "Player4242");
    EXPECT_TRUE(Visible("PlayerNv"));
    EXPECT_FALSE(Visible("PlayerNan"));
    EXPECT_TRUE(Visible("YouNan")) << "a new player's hero is the male one";
    // The opponent's bubble may not be up at this moment, so its phrase is checked only when it
    // is.
    if (Visible("PlayerTalk")) {
      EXPECT_EQ(Shown("PlayerTxt"), c.won ? "Well done!" : "Thanks!");
    }
    // Each case opens its own panel, so the old one must be gone before names are looked up again.
    engine::Destroy(panel.Get());
    backend.RunFrames(1);
  }
}

TEST_F(PvpOverTest, PhrasesRematchAndBack) {
  Round().pvpConfig = Config().pvpData[1];
  engine::Handle<engine::Node> panel = Open("prefab/ui/pvpOverPanel");
  backend.RunFrames(2);
  EXPECT_FALSE(Visible("TalkPanel"));
  const std::pair<const char*, const char*> phrases[] = {
      {"NiceBtn", "Nice try!"}, {"OopsBtn", "Oopsie!!"}, {"ThanksBtn", "Thanks!"}, {"WellBtn", "Well done!"}, {"CloseBtn", "So close!"}};
  // Choosing a phrase closes the list, so it has to be opened again for each one.
  for (const auto& [button, phrase] : phrases) {
    ASSERT_TRUE(ui.Click("TalkBtn"));
    ASSERT_TRUE(Visible("TalkPanel"));
    ASSERT_TRUE(ui.Click(button));
    EXPECT_FALSE(Visible("TalkPanel"));
    EXPECT_TRUE(Visible("YouTalk"));
    EXPECT_EQ(Shown("YouTxt"), phrase);
  }
  Delivered();
  ASSERT_TRUE(ui.Click("RematchBtn"));
  backend.RunFrames(2);
  EXPECT_EQ(Delivered(), (Strings{"Msg_Retry"}));
  EXPECT_FALSE(panel);

  panel = Open("prefab/ui/pvpOverPanel");
  backend.RunFrames(2);
  PressBack();
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=pvp"})) << "the back key leaves for the PVP menu";
  EXPECT_FALSE(panel);
  EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().empty());
}

TEST_F(PvpOverTest, TurnBannerShowsWhoseTurnAndTheShotThenLetsTheTurnBegin) {
  engine::Node* hud = Open("prefab/ui/gamePanelPVP");
  ASSERT_NE(hud, nullptr);
  engine::Node* banner = hud->FindDeep("TurnTxt");
  ASSERT_NE(banner, nullptr);
  auto* turn = banner->GetComponent<tallowfen::TurnCtrl>();
  ASSERT_NE(turn, nullptr);
  // The banner acts when it is switched on, so it starts switched off; otherwise the first case
  // would change nothing.
  banner->SetActive(false);
  backend.RunFrames(1);
  struct Case { int turn, hitNum, hitNum1, badge; };
  // The badge is 5 minus the shots left of the side whose turn it is: turn 1 with 2 left gives
  // badge 3, turn 2 with 1 left gives 4. The second case has 4 and 5 left and expects 0, so taking
  // the wrong side's count would fail.
  for (const Case c : {Case{1, 5, 5, 0}, Case{2, 4, 5, 0}, Case{1, 2, 3, 3}, Case{2, 1, 1, 4}}) {
    Round().turn = c.turn;
    Round().HitNum = c.hitNum;
    Round().HitNumPlayer1 = c.hitNum1;
    Delivered();
    banner->SetActive(true);
    backend.RunFrames(1);
    EXPECT_EQ(turn->YouTurn->ActiveSelf(), c.turn == 1);
    EXPECT_EQ(turn->Player1Turn->ActiveSelf(), c.turn == 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(turn->turns[i]->ActiveSelf(), i == c.badge) << "badge " << i;
    // Brackets the banner's one second: still up and silent after 0.9 seconds, gone with its
    // message sent after 1.1.
    backend.RunSeconds(0.9);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_TRUE(Delivered().empty());
    backend.RunSeconds(0.2);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_EQ(Delivered(), (Strings{"Msg_Player1Shoot"})) << "once per showing";
  }
}

}  // namespace
