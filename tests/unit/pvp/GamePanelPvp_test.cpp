/*
 * Runs the duel's HUD against a prepared round and plays the scene's part itself: it sends the
 * messages, lets simulated time pass, clicks items, and then reads the texts, the round's numbers
 * and the messages that come back. The round must be filled and the scene's hooks set before the
 * panel is opened. The hooks are static and point into the running test, so they are cleared at
 * its end. In the round, turn 1 is the player with HitNum shots left and turn 2 the opponent with
 * HitNumPlayer1.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "PvpFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hud/ItemBar.h"
#include "pvp/GamePanelPvp.h"

namespace {

using Strings = std::vector<std::string>;
using tallowfen::GamePanelPvp;

class GamePanelPvpTest : public test::PvpFixture {
 protected:
  // The two hooks connect the panel to the fixture: TimeOut counts how often the panel reports a
  // time-out, and ShotReleased answers with a flag the test can flip. The last call drops the
  // messages of the start, so each test hears only its own.
  void SetUp() override {
    tallowfen::GameConfig& round = Round();
    round.GameMode = tallowfen::GameConfig::PvpMode;
    round.pvpConfig = Config().pvpData[1];
    round.PlayerId = "Player777";
    round.InitCurDataPVP();
    round.turn = 1;
    GamePanelPvp::Scene() = {};
    GamePanelPvp::Scene().TimeOut = [this] { ++timeOuts; };
    GamePanelPvp::Scene().ShotReleased = [this] { return released; };
    hud = Open("prefab/ui/gamePanelPVP");
    ASSERT_NE(hud.Get(), nullptr);
    panel = hud->GetComponent<GamePanelPvp>();
    ASSERT_NE(panel, nullptr);
    backend.RunFrames(2);
    Delivered();
  }
  // The hooks capture this fixture; left in place, they would point to a destroyed object in the
  // next test.
  void TearDown() override { GamePanelPvp::Scene() = {}; }
  // Finds hidden widgets too, so a text can be read while its panel is closed. Visible() answers
  // whether the widget is on screen.
  std::string Shown(const char* name) const {
    engine::Node* n = hud->FindDeep(name);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  bool Visible(const char* name) const { return ui.Find(name) != nullptr; }
  // The frame after the message lets the panel's update run before the test looks.
  void Send(const char* id, std::any payload = {}) {
    tallowfen::MSGCenter::GetInstance().RunListener(id, std::move(payload));
    backend.RunFrames(1);
  }
  bool Usable(const char* name) const {
    engine::Node* n = hud->FindDeep(name);
    auto* b = n ? n->GetComponent<engine::Button>() : nullptr;
    return b && b->Interactable();
  }

  engine::Handle<engine::Node> hud;
  GamePanelPvp* panel = nullptr;
  int timeOuts = 0;
  bool released = false;
};

TEST_F(GamePanelPvpTest, SlotsFillPerSideWithBullseyeAsTwelveAndNoText) {
  EXPECT_EQ(Shown("PlayerName"), "Player777");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(("YouScore" + std::to_string(i)).c_str()), "---");
  tallowfen::GameConfig& round = Round();
  round.turn = 1;
  round.HitNum = 1;  // the player's fourth shot booked... and a fifth
  round.HitNum = 2;
  // The shots left pick the slot: with 2 of 5 left, three are booked, so the result goes to the
  // third slot, index 2.
  Send(tallowfen::MsgDefine::Msg_HitResult, std::any(12));
  EXPECT_EQ(Shown("YouScore2"), "12");
  EXPECT_EQ(Shown("resultTxt"), "") << "a bull's-eye shows its banner, not the text";
  round.turn = 2;
  round.HitNumPlayer1 = 4;
  // The opponent has 4 of 5 left, so this is the first shot and slot 0. A miss is written as 0,
  // which differs from the dashes of a shot not yet taken.
  Send(tallowfen::MsgDefine::Msg_HitResult, std::any(0));
  EXPECT_EQ(Shown("PlayerScore0"), "0");
  EXPECT_EQ(Shown("resultTxt"), "Miss");
  round.TotalBull = 12;
  round.TotalBullPlayer1 = 7;
  Send(tallowfen::MsgDefine::Msg_BullNum);
  EXPECT_EQ(Shown("YouBullTxt"), "12");
  EXPECT_EQ(Shown("PlayerBullTxt"), "7");
  Send(tallowfen::MsgDefine::Msg_Retry);
  EXPECT_EQ(Shown("YouScore2"), "---");
  EXPECT_EQ(Shown("PlayerScore0"), "---");
}

TEST_F(GamePanelPvpTest, TimerCountsDownAndATimeOutBooksOneMiss) {
  Send(tallowfen::MsgDefine::Msg_EnableTimePvp, std::any(true));
  EXPECT_TRUE(Visible("TimeObj"));
  // The text is the time left, rounded down: 20 - 0.5 = 19.5 shows 19, and after 19.1 seconds the
  // remaining 0.9 shows 0. The time-out therefore comes up to a second after the 0 appears, and
  // the shot is still unbooked until then.
  backend.RunSeconds(0.5);
  EXPECT_EQ(Shown("timeTxt"), "19");
  backend.RunSeconds(18.6);
  EXPECT_EQ(Shown("timeTxt"), "0") << "the last second shows 0";
  EXPECT_EQ(Round().HitNum, 5);
  Delivered();
  backend.RunSeconds(1.0);
  EXPECT_EQ(timeOuts, 1);
  EXPECT_EQ(Round().HitNum, 4) << "one of the player's shots is booked";
  EXPECT_EQ(Round().TotalBull, 0);
  EXPECT_FALSE(Visible("TimeObj"));
  EXPECT_TRUE(hud->FindDeep("timeCircle")->ActiveSelf()) << "only the timer hides";
  EXPECT_EQ(Delivered(), (Strings{"Msg_HitNum", "Msg_BullNum", "Msg_EnableJianbaMove=true", "Msg_DestroyLastArrow"}))
      << "the shot booked and scored 0, the target free to move, the unshot arrow removed";
  EXPECT_FLOAT_EQ(panel->timeCounter, 0.0f);
  backend.RunSeconds(2.0);
  EXPECT_EQ(Round().HitNum, 4) << "the timer stopped counting";

  // The next turn starts from 20 again; a shot released in the last frame is not booked twice.
  Send(tallowfen::MsgDefine::Msg_EnableTimePvp, std::any(true));
  EXPECT_EQ(Shown("timeTxt"), "19");
  // The hook now says that the arrow has left the bow. The timer runs out and hides as before, but
  // no time-out is reported and no shot is taken off.
  released = true;
  backend.RunSeconds(20.5);
  EXPECT_EQ(timeOuts, 1);
  EXPECT_EQ(Round().HitNum, 4);
  EXPECT_FALSE(Visible("TimeObj"));

  // The opponent never times out.
  released = false;
  // On the opponent's turn the same time passes without booking anything, so its five shots
  // remain.
  Round().turn = 2;
  Send(tallowfen::MsgDefine::Msg_EnableTimePvp, std::any(true));
  backend.RunSeconds(20.5);
  EXPECT_EQ(timeOuts, 1);
  EXPECT_EQ(Round().HitNumPlayer1, 5);
}

// Each refresh is followed by Msg_EnableBlank, since both together bring the item row up to date.
// The warning belongs to the player's turn: BowRangeEnough is still false when the opponent's turn
// hides it.
TEST_F(GamePanelPvpTest, ItemsFollowTheTurnAndBuyingGoesThroughTheConfirmation) {
  tallowfen::GameConfig& round = Round();
  round.BowRangeEnough = false;
  Send(tallowfen::MsgDefine::Msg_GameUIRefresh);
  Send(tallowfen::MsgDefine::Msg_EnableBlank, std::any(true));
  EXPECT_TRUE(Visible("Item1"));
  EXPECT_TRUE(Visible("Item2"));
  EXPECT_TRUE(Visible("warn"));
  round.turn = 2;
  Send(tallowfen::MsgDefine::Msg_GameUIRefresh);
  Send(tallowfen::MsgDefine::Msg_EnableBlank, std::any(true));
  EXPECT_FALSE(Visible("Item1")) << "nothing to buy while the opponent shoots";
  EXPECT_FALSE(Visible("Item2"));
  EXPECT_FALSE(Visible("warn"));

  round.turn = 1;
  round.BowRangeEnough = true;
  Send(tallowfen::MsgDefine::Msg_GameUIRefresh);
  Send(tallowfen::MsgDefine::Msg_EnableBlank, std::any(true));
  // The button wind2 sells the arrow with id 3. Its price and the coins are noted before the
  // purchase, and the player must be able to afford it for the rest to mean anything.
  const auto steel = Config().arrowData[3];
  const int before = User().GetCoin();
  ASSERT_GE(before, steel.Price);
  ASSERT_TRUE(ui.Click("Item1"));
  EXPECT_TRUE(Visible("WindBtnPanel"));
  EXPECT_TRUE(Usable("wind2"));
  ASSERT_TRUE(ui.Click("wind2"));
  backend.RunSeconds(0.8);
  EXPECT_FALSE(Visible("WindBtnPanel"));
  ASSERT_TRUE(Visible("buySurePanel"));
  ASSERT_TRUE(ui.Click("ok"));
  backend.RunSeconds(0.6);
  // Coins go down only after the confirmation's ok, and by the price once, in memory and in the
  // saved data.
  EXPECT_EQ(User().GetCoin(), before - steel.Price);
  EXPECT_EQ(SavedCoins(), before - steel.Price);
  EXPECT_EQ(round.DefWind.id, 3);
  EXPECT_TRUE(Visible("Windbuff") || !hud->FindDeep("BuffPanel")->ActiveSelf());
  EXPECT_EQ(Shown("windTxt"), "-2");
  EXPECT_FALSE(Usable("wind2")) << "the kind in use cannot be bought again";

  // Too few coins: the perfect-aim button cannot be used and a click buys nothing.
  User().AddCoin(-User().GetCoin());
  Send(tallowfen::MsgDefine::Msg_GameUIRefresh);
  EXPECT_FALSE(Usable("miaozhun"));
  // The click's own result is ignored, as an unusable button may refuse it; what counts is that no
  // confirmation opens and nothing is bought.
  ui.Click("miaozhun");
  backend.RunSeconds(0.8);
  EXPECT_FALSE(Visible("buySurePanel"));
  EXPECT_FALSE(User().HaveMiaozhun());
  EXPECT_EQ(SavedCoins(), 0);
}

}  // namespace
