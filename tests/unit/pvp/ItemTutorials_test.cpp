/*
 * Checks the one-time item tutorials of the single-player HUD. A test enters a level, finds the
 * overlay under the UI root, clicks the item it points at, then looks at what was given and
 * whether the overlay is gone. The stored keys guide1 and guide2 mark a tutorial as done, so a
 * test relies on starting with its key unset.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "PvpFixture.h"
#include "engine/Preferences.h"
#include "hud/ItemBar.h"

namespace {

class ItemTutorialsTest : public test::PvpFixture {
 protected:
  // A single-player HUD on level `id`, as the scene shows it when the shooting view is entered.
  void EnterLevel(int id) {
    tallowfen::GameConfig& round = Round();
    round.GameMode = tallowfen::GameConfig::SingleMode;
    round.config = Config().GetLevelInfo(1, id);
    round.config.id = id;
    // A known starting arrow, so finding id 6 later shows that the tutorial changed it.
    round.DefWind = Config().arrowData[1];
    hud = Open("prefab/ui/gamePanel");
    ASSERT_NE(hud.Get(), nullptr);
    backend.RunFrames(2);
    Send(tallowfen::MsgDefine::Msg_EnableBlank, std::any(true));
    Send(tallowfen::MsgDefine::Msg_DetecGuide);
    backend.RunFrames(1);
  }
  void Send(const char* id, std::any payload = {}) {
    tallowfen::MSGCenter::GetInstance().RunListener(id, std::move(payload));
    backend.RunFrames(1);
  }
  // Null when no tutorial is showing. Look it up again after a click, since ending the tutorial
  // removes the overlay.
  engine::Node* Overlay() const { return uiRoot->Find("guide"); }
  engine::Handle<engine::Node> hud;
};

TEST_F(ItemTutorialsTest, PerfectAimTutorialOnLevelSixGivesAFreeChargeOnce) {
  const int coins = User().GetCoin();
  EnterLevel(6);
  engine::Node* overlay = Overlay();
  ASSERT_NE(overlay, nullptr) << "level 6 on a fresh install shows the perfect-aim tutorial";
  EXPECT_TRUE(overlay->Find("bowsight")->ActiveSelf());
  EXPECT_FALSE(overlay->Find("wind")->ActiveSelf());
  ASSERT_NE(overlay->FindDeep("Item2"), nullptr) << "the item is lifted above the overlay";
  PressBack();
  EXPECT_NE(Overlay(), nullptr) << "the back key is swallowed";
  Delivered();

  // The click lands while the item sits on the overlay; ending the tutorial puts Item2 back
  // directly under the HUD.
  ASSERT_TRUE(ui.Click("miaozhun"));
  backend.RunSeconds(0.3);
  EXPECT_TRUE(User().HaveMiaozhun()) << "a free charge";
  EXPECT_EQ(User().GetCoin(), coins);
  EXPECT_EQ(SavedCoins(), coins);
  EXPECT_EQ(uiRoot->Find("buySurePanel"), nullptr) << "no purchase";
  EXPECT_EQ(Overlay(), nullptr);
  ASSERT_NE(hud->FindDeep("Item2"), nullptr);
  EXPECT_EQ(hud->FindDeep("Item2")->Parent(), hud.Get());
  EXPECT_EQ(rt.Prefs().GetInt("guide1", 0), 1);

  // Next time (the key is stored): no tutorial.
  engine::Destroy(hud.Get());
  // Gives the old HUD a frame to go before the next one opens.
  backend.RunFrames(1);
  EnterLevel(6);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(ItemTutorialsTest, WindTutorialOnLevelThreeGivesTheGaleArrowAndItsClickOpensNoList) {
  EnterLevel(3);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(Overlay()->Find("bowsight")->ActiveSelf());
  EXPECT_TRUE(Overlay()->Find("wind")->ActiveSelf());
  EXPECT_EQ(Round().DefWind.id, 6) << "the Gale arrow for this round, for free";
  ASSERT_TRUE(ui.Click("Item1"));
  backend.RunSeconds(0.3);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ui.Find("WindBtnPanel"), nullptr) << "ending the tutorial opens no list";
  EXPECT_EQ(rt.Prefs().GetInt("guide2", 0), 1);
  ASSERT_TRUE(ui.Click("Item1"));
  EXPECT_NE(ui.Find("WindBtnPanel"), nullptr) << "afterwards the item opens the list";
  // Other levels never show a tutorial.
  engine::Destroy(hud.Get());
  backend.RunFrames(1);
  // Only guide2 is stored by now, so the missing overlay is due to the level and not to a finished
  // perfect-aim tutorial.
  EnterLevel(4);
  EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
