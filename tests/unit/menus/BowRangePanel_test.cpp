/*
 * Drives the bow-range and coin-shortage prompts through each way out and checks which messages
 * leave, when, and that the card is destroyed. A test opens a prompt with OpenInView, which
 * empties the message watch, then clicks or presses back and lets the slide-out finish before it
 * reads Delivered. Handles stand in for raw node pointers wherever a test asks whether a card
 * still exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusFixture.h"
#include "menus/BowRangePanel.h"
#include "menus/CoinNotEnoughPanel.h"

namespace {

using Strings = std::vector<std::string>;

class PromptTest : public test::MenusFixture {
 protected:
  // Waits 0.7 seconds for the card to slide in, then clears the watch, so Delivered reports only
  // what leaving sends.
  engine::Node* OpenInView(const char* path) {
    engine::Node* node = Open(path);
    EXPECT_NE(node, nullptr);
    backend.RunSeconds(0.7);
    watch.Clear();
    return node;
  }
};

TEST_F(PromptTest, BowRangeOkLeavesForTheShopOnceTheCardIsGone) {
  const int coins = User().GetCoin();
  engine::Handle<engine::Node> panel(OpenInView("prefab/ui/bowRangePanel"));
  ASSERT_TRUE(ui.Click("ok"));
  // The slide-out ends between 0.2 and 0.4 seconds after the click, and both the message and the
  // node's end wait for it.
  backend.RunSeconds(0.2);
  EXPECT_TRUE(Delivered().empty()) << "nothing before the slide-out is over";
  backend.RunSeconds(0.2);
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=shop"}));
  EXPECT_FALSE(panel);
  EXPECT_EQ(User().GetCoin(), coins);
}

TEST_F(PromptTest, BowRangeCloseOrBackLetsTheRoundGoOn) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "close button");
    engine::Handle<engine::Node> panel(OpenInView("prefab/ui/bowRangePanel"));
    if (byKey)
      PressBack();
    else
      ASSERT_TRUE(ui.Click("close"));
    backend.RunSeconds(0.4);
    EXPECT_EQ(Delivered(), (Strings{"Msg_EnableBlank=true", "Msg_EnableBuff=true"}));
    EXPECT_FALSE(panel);
  }
}

TEST_F(PromptTest, CoinShortageOnlyClosesWhicheverWayOut) {
  for (const char* way : {"ok", "close", "back"}) {
    SCOPED_TRACE(way);
    engine::Handle<engine::Node> panel(OpenInView("prefab/ui/coinNotEnoughPanel"));
    if (std::string(way) == "back")
      PressBack();
    else
      ASSERT_TRUE(ui.Click(way));
    backend.RunSeconds(0.4);
    EXPECT_EQ(Delivered(), (Strings{"Msg_EnableBlank=true", "Msg_EnableBuff=true"}));
    EXPECT_FALSE(panel);
    EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().empty());
  }
}

TEST_F(PromptTest, BackClosesOnlyTheTopmostPromptAndSendsItsMessagesOnce) {
  engine::Handle<engine::Node> under(OpenInView("prefab/ui/coinNotEnoughPanel"));
  engine::Handle<engine::Node> top(OpenInView("prefab/ui/bowRangePanel"));
  // Two backs in a row: the second finds the top prompt still leaving, not the one under it.
  auto& stack = tallowfen::LayerOderManager::GetInstance();
  // Called directly, with no frame in between, so the second back arrives while the top prompt is
  // still on its way out.
  stack.OnKeyBack({});
  stack.OnKeyBack({});
  backend.RunSeconds(0.4);
  EXPECT_FALSE(top);
  EXPECT_TRUE(under);
  EXPECT_EQ(Delivered(), (Strings{"Msg_EnableBlank=true", "Msg_EnableBuff=true"}));
  auto* panel = under->GetComponent<tallowfen::CoinNotEnoughPanel>();
  // The first call starts the exit and the second must be ignored, or the pair of messages would
  // be sent twice.
  panel->OnClickOk();
  panel->OnClickClose();  // already leaving
  backend.RunSeconds(0.4);
  EXPECT_FALSE(under);
  EXPECT_EQ(Delivered(), (Strings{"Msg_EnableBlank=true", "Msg_EnableBuff=true"}));
}

}  // namespace
