/*
 * Checks that a coin label shows the purse from its first frame, follows later changes once
 * Msg_CoinUpdate is delivered, and unsubscribes when its node is destroyed. The last test covers
 * the comma grouping on its own, without a running game.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "MenusFixture.h"
#include "engine/ui/Text.h"
#include "menus/CoinUpdater.h"

namespace {

using tallowfen::CoinUpdater;

class CoinUpdaterTest : public test::MenusFixture {
 protected:
  // The label starts at "0", so a counter that never reads the purse is noticed.
  engine::Text* MakeCounter() {
    engine::Node* node = engine::Node::Create("coinText", uiRoot);
    auto* text = node->AddComponent<engine::Text>();
    text->text = "0";
    node->AddComponent<CoinUpdater>();
    return text;
  }
};

TEST_F(CoinUpdaterTest, ShowsThePurseAtOnceAndFollowsEveryChange) {
  User().AddCoin(12500 - User().GetCoin());  // a purchase before the counter exists
  backend.Step();
  engine::Text* label = MakeCounter();
  backend.Step();
  EXPECT_EQ(label->text, "12,500");

  User().AddCoin(-60);
  EXPECT_EQ(label->text, "12,500") << "shown when the change is delivered";
  backend.Step();
  EXPECT_EQ(label->text, "12,440");
  User().AddCoin(1000000);
  backend.Step();
  EXPECT_EQ(label->text, "1,012,440");
}

TEST_F(CoinUpdaterTest, ADestroyedCounterLeavesTheMessageCentre) {
  engine::Text* label = MakeCounter();
  backend.Step();
  auto group = tallowfen::MSGCenter::GetInstance().ContainsId(tallowfen::MsgDefine::Msg_CoinUpdate);
  ASSERT_TRUE(group);
  // Compared as a difference, because the fixture keeps its own listener on the same message.
  const int subscribed = group->GroupLength();
  engine::Destroy(label->GetNode());
  backend.Step();
  EXPECT_EQ(group->GroupLength(), subscribed - 1);
  User().AddCoin(5);
  backend.Step();  // delivered to the rest without trouble
}

TEST(CoinUpdaterFormat, GroupsThousandsWithCommas) {
  struct Case {
    long long value;
    const char* text;
  };
  // 999 and 1000 sit on either side of the first comma, and -999 must not gain one after its sign.
  // LLONG_MIN has no positive counterpart in a long long, so negating it there would overflow.
  for (const Case c : {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12500, "12,500"},
                       Case{100000, "100,000"}, Case{1234567, "1,234,567"}, Case{-1234, "-1,234"},
                       Case{-999, "-999"}, Case{INT_MAX, "2,147,483,647"}, Case{LLONG_MIN, "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(CoinUpdater::FormatCoins(c.value), c.text) << c.value;
}

}  // namespace
