/*
 * Works the shop panel through clicks and compares what it shows with the player's coins,
 * possessions and equipment. The tests open the shop through one helper that throws away the
 * messages sent while opening, so later message lists hold only what the clicks caused. Coins are
 * set before opening, in amounts chosen so that purchases, refusals and remaining balances confirm
 * one another. The bow, hero and aids tests end with a restart and read the player's data again,
 * which shows that purchases were stored and not merely displayed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BetweenFixture.h"
#include "menus/ArrowPanel.h"
#include "menus/BowPanel.h"
#include "menus/ComPanel.h"
#include "screens/LoadingManager.h"

namespace {

using Strings = std::vector<std::string>;

class ShopTest : public test::BetweenFixture {
 protected:
  // ASSERT_NE cannot be used in a function that returns a value, so a failed opening is recorded
  // with EXPECT_NE and the null pointer goes back to the caller.
  engine::Node* OpenShop() {
    engine::Node* shop = Open("prefab/ui/shopPanel");
    EXPECT_NE(shop, nullptr);
    Frames(2);
    Delivered();
    return shop;
  }
  // Which display models of a page are on show, item 1 first.
  template <typename Page>
  Strings ModelsShown(engine::Node* shop, const char* pageNode) {
    Strings shown;
    // The page is looked up below the shop node by name, which also reaches a hidden page; the
    // tabs test relies on that to see a hidden page's models.
    Page* page = shop->FindDeep(pageNode)->GetComponent<Page>();
    // A model counts as on only if its handle still leads to a node and that node is active
    // together with its parents. A dead handle therefore reads as off.
    for (const auto& m : page->Models()) shown.push_back(m.Get() && m.Get()->ActiveInHierarchy() ? "on" : "off");
    return shown;
  }
};

TEST_F(ShopTest, BowsAreSteppedThroughBoughtWithEnoughCoinsAndEquipped) {
  SetCoins(500);  // bow 2 costs 500, bow 4 more
  engine::Node* shop = OpenShop();
  EXPECT_EQ(TextOf("bowName"), "Hunter Bow");
  EXPECT_EQ(TextOf("Equip"), "Equipped");
  EXPECT_FALSE(Interactable("coin")) << "the equipped bow";
  EXPECT_EQ(ModelsShown<tallowfen::BowPanel>(shop, "BowPanel"), (Strings{"on", "off", "off", "off"}));

  Click("left");
  EXPECT_EQ(ModelsShown<tallowfen::BowPanel>(shop, "BowPanel"), (Strings{"off", "off", "off", "on"})) << "left of the first is the last";
  EXPECT_TRUE(Shown("PriceRoot"));
  EXPECT_FALSE(Shown("Equip"));
  EXPECT_FALSE(Interactable("coin")) << "bow 4 costs more than 500";
  // The button is disabled, so this click must change nothing: the coins stay at 500 and bow 4
  // stays unowned.
  Click("coin");
  EXPECT_EQ(User().GetCoin(), 500);
  EXPECT_FALSE(User().HaveOwnBow(4));

  Click("right");
  Click("right");  // wraps to bow 1, then bow 2
  // The table is indexed by the bow's own number, so entry 2 is the second bow on the page, not
  // the third.
  const auto& bow2 = tallowfen::GameData::GetInstance().bowData[2];
  EXPECT_EQ(TextOf("bowName"), bow2.Name);
  EXPECT_EQ(TextOf("Price"), std::to_string(bow2.Price));
  // The balance of 0 checked further down holds only at this price. If the data changes, the test
  // stops here instead of failing later for an unclear reason.
  ASSERT_EQ(bow2.Price, 500);
  EXPECT_TRUE(Interactable("coin"));
  Click("coin");
  EXPECT_EQ(User().GetCoin(), 0) << "exactly the price";
  EXPECT_TRUE(User().HaveEquipBow(2));
  EXPECT_EQ(TextOf("Equip"), "Equipped");
  EXPECT_FALSE(Interactable("coin"));
  // This list covers every click since the shop opened, so stepping through the bows and the
  // refused purchase of bow 4 sent nothing.
  EXPECT_EQ(Delivered(), (Strings{"PLAY_EFFECT=equip"}));

  // The first bow is owned: equipping it back is free.
  Click("left");
  EXPECT_EQ(TextOf("Equip"), "Equip");
  EXPECT_FALSE(Shown("PriceRoot"));
  Click("coin");
  EXPECT_TRUE(User().HaveEquipBow(1));
  EXPECT_EQ(User().GetCoin(), 0);

  // Kept after a restart.
  Restart();
  // Ownership and equipment are stored separately: bow 2 is still owned although bow 1 is the one
  // equipped.
  EXPECT_TRUE(User().HaveOwnBow(2));
  EXPECT_TRUE(User().HaveEquipBow(1));
  EXPECT_EQ(User().GetCoin(), 0);
}

TEST_F(ShopTest, TabsSwitchPagesAndTheHeroPageBuysAndDressesTheHero) {
  // Wren costs 600, so 650 leaves 50, a balance that shows she was paid for exactly once.
  SetCoins(650);
  engine::Node* shop = OpenShop();
  Click("tabHero");
  // The hero tab opens the node named ArrowPanel, and its message carries the value arrow, so look
  // for that word when tracing heroes.
  EXPECT_EQ(Delivered(), (Strings{"Msg_ShopChangeTab=arrow"}));
  Frames(1);
  EXPECT_FALSE(Shown("BowPanel"));
  EXPECT_TRUE(Shown("ArrowPanel"));
  EXPECT_EQ(ModelsShown<tallowfen::BowPanel>(shop, "BowPanel"), (Strings{"off", "off", "off", "off"})) << "a hidden page hides its models";
  EXPECT_EQ(ModelsShown<tallowfen::ArrowPanel>(shop, "ArrowPanel"), (Strings{"on", "off"}));
  EXPECT_EQ(TextOf("arrowName"), "Rowan");

  Click("right");
  EXPECT_EQ(TextOf("arrowName"), "Wren");
  Click("coin");
  EXPECT_EQ(User().GetCoin(), 50);
  EXPECT_TRUE(User().HavaEquipHero(2));
  EXPECT_EQ(Delivered(), (Strings{"Msg_ChangeHero"}));
  Click("right");
  EXPECT_EQ(TextOf("arrowName"), "Rowan") << "two heroes alternate";

  // Tapping the open tab keeps it open; the bow page comes back with its model.
  Click("tabHero");
  EXPECT_TRUE(Shown("ArrowPanel"));
  Click("tabBow");
  Frames(1);
  EXPECT_TRUE(Shown("BowPanel"));
  EXPECT_EQ(ModelsShown<tallowfen::BowPanel>(shop, "BowPanel"), (Strings{"on", "off", "off", "off"}));

  Restart();
  EXPECT_TRUE(User().HavaOwnHero(2));
  EXPECT_TRUE(User().HavaEquipHero(2));
}

TEST_F(ShopTest, AidsPageSellsQuiverLevelsToMaxOneSightChargeAndTrails) {
  // Exactly enough for the whole test. The five quiver levels take 150 + 300 + 500 + 800 + 1200 =
  // 2950 of the 3310 and leave 360; the sight charge takes 60 and leaves 300; the trail takes the
  // rest.
  SetCoins(150 + 300 + 500 + 800 + 1200 + 60 + 300);
  engine::Node* shop = OpenShop();
  Click("tabAids");
  Frames(1);
  EXPECT_EQ(TextOf("comName"), "Quiver");
  // The page offers the level after the one owned: with level 0 it shows +1 and the price in
  // quiverData[1], and each purchase moves both on by one.
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(TextOf("desc"), "The Initial arrow +" + std::to_string(level));
    EXPECT_EQ(TextOf("Price"), std::to_string(tallowfen::GameData::GetInstance().quiverData[level].Price));
    Click("coin");
    EXPECT_EQ(User().GetJiandaiLevel(), level);
  }
  // At the top level there is no next one to offer, so the text stays at +5 instead of moving on
  // to +6.
  EXPECT_EQ(TextOf("desc"), "The Initial arrow +5");
  EXPECT_FALSE(Shown("PriceRoot"));
  // PriceRoot is hidden at this point, so the text is read through the component's own handle.
  EXPECT_EQ(shop->FindDeep("ComPanel")->GetComponent<tallowfen::ComPanel>()->Price.Get()->text, "Max");
  EXPECT_EQ(TextOf("Equip"), "Max");
  EXPECT_FALSE(Interactable("coin"));
  EXPECT_TRUE(Shown("q4")) << "the picture for 4 and more";
  Click("coin");
  EXPECT_EQ(User().GetJiandaiLevel(), 5);
  EXPECT_EQ(User().GetCoin(), 360);

  Click("right");
  EXPECT_EQ(TextOf("desc"), "The score = 10");
  EXPECT_TRUE(Shown("desc1"));
  Click("coin");
  EXPECT_TRUE(User().HaveMiaozhun());
  EXPECT_EQ(TextOf("Equip"), "Equipped");
  EXPECT_FALSE(Interactable("coin"));
  Click("coin");
  EXPECT_EQ(User().GetCoin(), 300) << "one charge at a time";

  Click("right");
  EXPECT_EQ(TextOf("comName"), "Ember Trail");
  EXPECT_FALSE(Shown("desc1"));
  Click("coin");
  EXPECT_TRUE(User().HaveEquipEffect(3));
  EXPECT_EQ(User().GetCoin(), 0);
  Click("right");
  EXPECT_FALSE(Interactable("coin")) << "500 for the next trail, none left";
  // From the fourth aid, one step reaches the fifth and the next wraps round to the first.
  Click("right");
  Click("right");
  EXPECT_EQ(TextOf("comName"), "Quiver") << "past the fifth aid is the first";

  Restart();
  EXPECT_EQ(User().GetJiandaiLevel(), 5);
  EXPECT_TRUE(User().HaveMiaozhun());
  EXPECT_TRUE(User().HaveOwnEffect(3));
}

TEST_F(ShopTest, BackLeadsToTheViewBeforeTheShopOrTheMapAfterARound) {
  struct Case {
    const char* before;
    const char* back;
  };
  for (const Case& c : {Case{"start", "start"}, Case{"map", "map"}, Case{"game", "map"}}) {
    // The shop picks its way back from this value, so it is set before the shop opens. A round is
    // no place to return to, which is why game leads to the map.
    tallowfen::LoadingManager::GetInstance().lastView = c.before;
    engine::Node* shop = OpenShop();
    // A handle reads as null once its node is destroyed, whereas the plain shop pointer could not
    // show that.
    engine::Handle<engine::Node> alive(shop);
    Click("back");
    EXPECT_EQ(Delivered(), (Strings{std::string("Msg_GoTo=") + c.back})) << c.before;
    EXPECT_FALSE(alive.Get()) << "the shop is gone";
  }
  tallowfen::LoadingManager::GetInstance().lastView = "start";
  OpenShop();
  // The back key must take the same way out as the back button and remove the shop as well.
  PressBack();
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=start"}));
  EXPECT_EQ(Find("BowPanel"), nullptr);
}

}  // namespace
