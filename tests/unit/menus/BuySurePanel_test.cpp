/*
 * Checks the purchase confirmation from its texts to the saved coins, for arrows lasting one round
 * and for a bow sight kept as a charge. OpenWith hands the panel its BuyData and lets it settle,
 * after which a test confirms, closes or goes back. Confirming pays and saves at once, the
 * messages follow on the next pass, and the node goes after the slide-out. Tests must set handle
 * from panelNode after opening, because Gone reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusFixture.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/BuySurePanel.h"

namespace {

using tallowfen::BuyData;
using tallowfen::BuySurePanel;
using Strings = std::vector<std::string>;

class BuySurePanelTest : public test::MenusFixture {
 protected:
  // The confirmation as the item bar opens it, given a frame to write its texts and the time
  // to drop into view.
  BuySurePanel* OpenWith(BuyData buy) {
    // A failed load or a missing component is reported here and returned as null, so callers
    // assert on the result before using panelNode.
    engine::Node* node = Open("prefab/ui/buySurePanel");
    EXPECT_NE(node, nullptr);
    BuySurePanel* panel = node ? node->GetComponent<BuySurePanel>() : nullptr;
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    panelNode = node;
    // Filled in before the first frame runs, since the panel writes its texts from data during
    // that frame.
    panel->data = buy;
    backend.RunSeconds(0.7);
    // Drops whatever was sent before or during opening, such as the coin update of a test that
    // changed the purse first.
    watch.Clear();
    return panel;
  }
  std::string Shown(const char* name) const { return panelNode->FindDeep(name)->GetComponent<engine::Text>()->text; }
  // An unset handle is also false, so this means something only once handle has been assigned from
  // a living panel.
  bool Gone() const { return !handle; }

  engine::Node* panelNode = nullptr;
  engine::Handle<engine::Node> handle;
};

TEST_F(BuySurePanelTest, ConfirmedArrowPaysAndArmsTheRoundOnly) {
  const int before = User().GetCoin();
  const auto steel = Config().arrowData[3];
  ASSERT_GE(before, steel.Price);
  engine::LogCapture log;
  // The leading 1 picks an arrow and 3 is its id in arrowData. A leading 2 picks an item from
  // comData instead.
  ASSERT_TRUE(OpenWith({1, 3, steel.Price}));
  handle = panelNode;
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(Shown("text"), "Do you want to buy arrows with <color=#ffa300ff>" + std::to_string(steel.Price) +
                               "</color> coins for this round\xEF\xBC\x9F");
  EXPECT_EQ(Shown("descText"), "Function : Wind - 2");

  ASSERT_TRUE(ui.Click("ok"));
  // Read before any frame has passed: the payment and the save happen inside the click, not at the
  // end of the slide-out.
  EXPECT_EQ(User().GetCoin(), before - steel.Price);
  EXPECT_EQ(SavedCoins(), before - steel.Price);
  EXPECT_EQ(Round().DefWind.id, 3);
  EXPECT_DOUBLE_EQ(Round().DefWind.Defend, steel.Defend);
  EXPECT_FALSE(User().HaveOwnArrow(3)) << "bought for this round only";
  EXPECT_FALSE(User().HaveMiaozhun());
  backend.Step();  // delivered on the next pass of the message centre
  EXPECT_EQ(Delivered(), (Strings{"Msg_CoinUpdate", "Msg_ChangeArrow", "Msg_GameUIRefresh"}));

  backend.RunSeconds(0.4);
  EXPECT_TRUE(Gone());
  EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().empty());
  // Leaving adds no messages of its own after a purchase.
  EXPECT_TRUE(Delivered().empty());
}

TEST_F(BuySurePanelTest, ConfirmedSightPaysAndGivesOneCharge) {
  const int before = User().GetCoin();
  const int price = Config().comData[2].Price;
  const int arrow = Round().DefWind.id;
  ASSERT_TRUE(OpenWith({2, 2, price}));
  handle = panelNode;
  EXPECT_EQ(Shown("text"), "Do you want to buy 1 Bow sight with <color=#ffa300ff>" + std::to_string(price) +
                               "</color> coins\xEF\xBC\x9F");
  EXPECT_EQ(Shown("descText"), "Function : The score = 10");

  ASSERT_TRUE(ui.Click("ok"));
  EXPECT_EQ(SavedCoins(), before - price);
  EXPECT_TRUE(User().HaveMiaozhun());
  EXPECT_EQ(Round().DefWind.id, arrow);
  backend.Step();
  // Msg_ChangeArrow is absent because a sight leaves the round's arrow alone.
  EXPECT_EQ(Delivered(), (Strings{"Msg_CoinUpdate", "Msg_GameUIRefresh"}));
  backend.RunSeconds(0.4);
  EXPECT_TRUE(Gone());
}

TEST_F(BuySurePanelTest, ClosingOrBackChargesNothingAndChangesNoArrow) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "close button");
    // Both passes share one player, so the coins and the arrow are read again each time.
    const int before = User().GetCoin();
    const int arrow = Round().DefWind.id;
    ASSERT_TRUE(OpenWith({1, 4, Config().arrowData[4].Price}));
    handle = panelNode;
    if (byKey)
      PressBack();
    else
      ASSERT_TRUE(ui.Click("close"));
    backend.RunSeconds(0.4);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(User().GetCoin(), before);
    EXPECT_EQ(SavedCoins(), before);
    EXPECT_EQ(Round().DefWind.id, arrow);
    EXPECT_TRUE(Delivered().empty());
    EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().empty());
  }
}

TEST_F(BuySurePanelTest, ASecondTapWhileLeavingPaysOnce) {
  const int before = User().GetCoin();
  // The price charged is the one handed over in BuyData, 20 here, whatever the configuration says.
  BuySurePanel* panel = OpenWith({1, 2, 20});
  ASSERT_TRUE(panel);
  handle = panelNode;
  auto* ok = panelNode->FindDeep("ok")->GetComponent<engine::Button>();
  ok->Click();
  ok->Click();
  // Tries the third way out as well. Two payments would leave before - 40 and double the messages.
  panel->OnBack();
  backend.RunSeconds(0.4);
  EXPECT_EQ(SavedCoins(), before - 20);
  EXPECT_EQ(Delivered(), (Strings{"Msg_CoinUpdate", "Msg_ChangeArrow", "Msg_GameUIRefresh"}));
  EXPECT_TRUE(Gone());
}

TEST_F(BuySurePanelTest, APurseThatNoLongerPaysBuysNothing) {
  // AddCoin takes a difference, so this leaves exactly 10 coins, too few for the price of 60.
  User().AddCoin(-User().GetCoin() + 10);
  BuySurePanel* panel = OpenWith({2, 2, 60});
  ASSERT_TRUE(panel);
  handle = panelNode;
  // Started after the panel is open, so the line it looks for can only come from the confirmation.
  engine::LogCapture log;
  panel->OnClickOk();
  backend.RunSeconds(0.4);
  EXPECT_EQ(SavedCoins(), 10);
  EXPECT_FALSE(User().HaveMiaozhun());
  EXPECT_TRUE(Delivered().empty());
  EXPECT_TRUE(Gone());
  EXPECT_TRUE(log.Contains("nothing bought"));
}

TEST_F(BuySurePanelTest, WindReductionIsWrittenInItsShortestForm) {
  struct Case {
    double defend;
    const char* shown;
  };
  // Whole numbers lose their decimal point, 1.0 giving "1", and 0.1, which has no exact binary
  // form, must not show stray digits.
  for (const Case c : {Case{0.5, "0.5"}, Case{1.0, "1"}, Case{0.25, "0.25"}, Case{0.1, "0.1"}, Case{2.75, "2.75"}}) {
    Config().arrowData.Set(5, tallowfen::ArrowConfig{5, "Test Arrow", c.defend, 10});
    EXPECT_EQ(BuySurePanel::FunctionText({1, 5, 10}), std::string("Function : Wind - ") + c.shown);
  }
}

}  // namespace
