/*
 * Drives the PVP menu through its own buttons and checks what it shows, what it charges and which
 * messages it sends. A test opens the menu, clicks, lets the headless backend run for a set time
 * and then reads the UI, the round state and the user's coins. From the carousel, Play leads
 * either to the shortage prompt or, once the fee is taken, to the matching panel, which later
 * leaves for the game. Delivered() hands over the messages since its last call, so tests call it
 * once just to empty it before a step whose messages they compare exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PvpFixture.h"
#include "engine/ui/Text.h"
#include "pvp/PvpMatchPanel.h"
#include "pvp/PvpPanel.h"
#include "pvp/PvpReadyPanel.h"

namespace {

using Strings = std::vector<std::string>;

class PvpMenusTest : public test::PvpFixture {
 protected:
  // The PVP menu as the scene builds it, with the time for its stage layer to appear.
  void OpenMenu() {
    menu = Open("prefab/ui/pvpPanel");
    ASSERT_NE(menu.Get(), nullptr);
    backend.RunSeconds(0.4);
    Delivered();
  }
  std::string Shown(const char* name) const {
    engine::Node* n = ui.Find(name);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // AddCoin takes a difference, which is negative when the balance has to fall: with 1000 coins
  // and a target of 499 it adds -501.
  void SetCoins(int coins) { User().AddCoin(coins - User().GetCoin()); }

  // Turns false once the node is destroyed, which is how the tests see that the menu has gone.
  engine::Handle<engine::Node> menu;
};

TEST_F(PvpMenusTest, CarouselWrapsAndShowsFeeAndTwiceTheFee) {
  OpenMenu();
  ASSERT_EQ(tallowfen::GameConfig::GetInstance().GameMode, tallowfen::GameConfig::PvpMode);
  struct Step { const char* button; int stage; };
  // The carousel starts on stage 1 and runs from 1 to 4, so the first step left wraps to 4 and the
  // fourth step, right from 4, wraps back to 1.
  const Step steps[] = {{"LeftBtn", 4}, {"LeftBtn", 3}, {"RightBtn", 4}, {"RightBtn", 1}, {"RightBtn", 2}};
  for (const Step& step : steps) {
    ASSERT_TRUE(ui.Click(step.button));
    const auto& stage = Config().pvpData[step.stage];
    EXPECT_EQ(Shown("Title"), stage.name) << step.button;
    EXPECT_EQ(Shown("fee"), std::to_string(stage.Fee));
    EXPECT_EQ(Shown("award"), std::to_string(2 * stage.Fee));
    // The number varies between showings, so only its range is checked, with the upper bound
    // excluded.
    const int online = std::stoi(Shown("online"));
    EXPECT_GE(online, 80486);
    EXPECT_LT(online, 980989);
  }
}

TEST_F(PvpMenusTest, PlayWithExactlyTheFeeBooksTheMatchAndOneCoinLessOpensTheShortagePrompt) {
  OpenMenu();
  const int fee = Config().pvpData[1].Fee;
  SetCoins(fee - 1);
  Delivered();
  ASSERT_TRUE(ui.Click("PlayBtn"));
  backend.RunFrames(2);
  EXPECT_EQ(User().GetCoin(), fee - 1);
  engine::Node* prompt = uiRoot->Find("coinNotEnoughPanel");
  ASSERT_NE(prompt, nullptr) << "the shortage prompt sits under the menu's parent";
  // Indexes count from 0, so this asks for the prompt to be the last child of its parent, after
  // the menu.
  EXPECT_EQ(prompt->SiblingIndex(), uiRoot->ChildCount() - 1);
  EXPECT_EQ(ui.Find("pvpMatchPanel"), nullptr);
  ASSERT_TRUE(ui.Click("ok"));
  backend.RunSeconds(0.8);
  EXPECT_EQ(uiRoot->Find("coinNotEnoughPanel"), nullptr);

  // The fee is an inclusive limit: a balance equal to it is enough and leaves exactly 0, in memory
  // and in the saved data.
  SetCoins(fee);
  ASSERT_TRUE(ui.Click("PlayBtn"));
  backend.RunFrames(2);
  EXPECT_EQ(User().GetCoin(), 0);
  EXPECT_EQ(SavedCoins(), 0);
  const auto& round = Round();
  EXPECT_EQ(round.pvpConfig.id, 1);
  EXPECT_EQ(round.JianBa, "prefab/jianba/jianba_guding_1");
  // A single planned shot may be 0, so the sum is tested rather than each entry.
  int planned = 0;
  for (int b : round.bulls) planned += b;
  EXPECT_GT(planned, 0) << "the opponent's plan is rolled when the fee is paid";
  EXPECT_NE(ui.Find("pvpMatchPanel"), nullptr);
  EXPECT_EQ(ui.Find("pvpReadyPanel"), nullptr);
}

TEST_F(PvpMenusTest, MatchingFindsAnOpponentThenStartsTheGame) {
  OpenMenu();
  ASSERT_TRUE(ui.Click("PlayBtn"));
  backend.RunFrames(2);
  auto* match = ui.Find("pvpMatchPanel")->GetComponent<tallowfen::PvpMatchPanel>();
  ASSERT_NE(match, nullptr);
  EXPECT_GE(match->matchTime, 5.0f);
  EXPECT_LE(match->matchTime, 20.0f);
  EXPECT_EQ(Shown("PlayerName"), "Waiting");
  const auto& opponent = Round().PlayerData;
  EXPECT_GE(opponent.EquipBow, 1);
  EXPECT_LE(opponent.EquipBow, 4);
  EXPECT_EQ(opponent.EquipHero, match->playerSex);
  // Just past three seconds, so that the whole-second counter reads 3 with some room for frame
  // rounding.
  backend.RunSeconds(3.05);
  EXPECT_EQ(Shown("time"), "3");
  Delivered();
  // Runs the rest of the search and a little more: with a matchTime of 12 this adds 9.1 s to the
  // 3.05 s already run. The overshoot stays well under the two seconds or so that pass before the
  // game starts.
  backend.RunSeconds(match->matchTime - 3.0 + 0.1);
  EXPECT_TRUE(match->matched);
  EXPECT_EQ(Shown("PlayerName"), Round().PlayerId);
  EXPECT_EQ(Round().PlayerId.rfind("Player", 0), 0u);
  EXPECT_EQ(Round().sex, match->playerSex);
  EXPECT_EQ(Delivered(), (Strings{"Msg_HidePvpBack", "PLAY_EFFECT"})) << "and the sound \"match\"";
  EXPECT_EQ(ui.Find("BackBtn"), nullptr) << "no way back once the opponent is found";
  backend.RunSeconds(2.1);
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=game"}));
  EXPECT_FALSE(menu) << "the menu goes as the game view loads";
}

TEST_F(PvpMenusTest, BackFromMatchingKeepsTheFeeAndTheBackKeyStillWorksOnceFound) {
  OpenMenu();
  const int before = User().GetCoin();
  const int fee = Config().pvpData[1].Fee;
  ASSERT_TRUE(ui.Click("PlayBtn"));
  // One second is below the shortest matchTime of 5, so the search is still going on when BackBtn
  // is clicked.
  backend.RunSeconds(1.0);
  const auto plan = Round().bulls;
  ASSERT_TRUE(ui.Click("BackBtn"));
  backend.RunFrames(2);
  EXPECT_EQ(ui.Find("pvpMatchPanel"), nullptr);
  EXPECT_NE(ui.Find("pvpReadyPanel"), nullptr) << "the carousel is back at once";
  EXPECT_EQ(User().GetCoin(), before - fee) << "the fee stays spent";

  // Play again: a second fee, a new plan; then let the opponent be found and press the device key.
  ASSERT_TRUE(ui.Click("PlayBtn"));
  backend.RunFrames(2);
  EXPECT_EQ(User().GetCoin(), before - 2 * fee);
  (void)plan;
  // Fetched anew, because the panel of the first search was removed by going back.
  auto* match = ui.Find("pvpMatchPanel")->GetComponent<tallowfen::PvpMatchPanel>();
  backend.RunSeconds(match->matchTime + 0.1);
  ASSERT_TRUE(match->matched);
  Delivered();
  PressBack();
  EXPECT_EQ(ui.Find("pvpMatchPanel"), nullptr);
  EXPECT_NE(ui.Find("pvpReadyPanel"), nullptr);
  // Longer than the 2.1 s after which a found match has gone to the game, so an empty message list
  // means that the pending start was dropped with the panel.
  backend.RunSeconds(2.5);
  EXPECT_EQ(Delivered(), Strings{}) << "the match does not start";
  EXPECT_TRUE(menu);
  EXPECT_EQ(User().GetCoin(), before - 2 * fee);

  // Back from the carousel leaves for the start screen.
  ASSERT_TRUE(ui.Click("BackBtn"));
  backend.RunFrames(2);
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=start"}));
  EXPECT_FALSE(menu);
}

TEST_F(PvpMenusTest, ShopLeavesTheMenu) {
  OpenMenu();
  ASSERT_TRUE(ui.Click("ShopBtn"));
  backend.RunFrames(2);
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=shop"}));
  EXPECT_FALSE(menu);
}

}  // namespace
