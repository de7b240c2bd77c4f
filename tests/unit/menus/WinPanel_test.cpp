// The win panel, opened from its shipped templates the way the game scene opens it, worked
// through clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RoundPanelsFixture.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "menus/RevivePanel.h"
#include "menus/WinPanel.h"
#include "platform/SDKManager.h"
#include "platform/SimHost.h"

namespace {

using tallowfen::MsgDefine;
using Strings = std::vector<std::string>;

using WinPanelTest = test::RoundPanelsFixture;

TEST_F(WinPanelTest, WinPanelLightsOneStarPerStarWonAndShowsTheRoundsFigures) {
  struct Case {
    int stars;
    bool left, middle, right;
  };
  // The stars do not fill from the left: the first one lights the middle, the second the left and
  // the third the right.
  for (const Case c : {Case{1, false, true, false}, Case{2, true, true, false}, Case{3, true, true, true}}) {
    SCOPED_TRACE(c.stars);
    Round().CurData.Star = c.stars;
    Round().CurData.Score = 87;
    Round().CurData.Metal = c.stars == 3;
    Round().CurData.OneComplete = true;
    Round().CurData.TwoComplete = c.stars >= 2;
    // Kept false even with three stars, so the ticks are shown to follow the task flags and not
    // the number of stars.
    Round().CurData.ThreeComplete = false;
    Round().Coin = 41;
    OpenPanel("prefab/ui/winPanel");
    EXPECT_EQ(Shown("star1"), c.left);
    EXPECT_EQ(Shown("star2"), c.middle);
    EXPECT_EQ(Shown("star3"), c.right);
    EXPECT_EQ(Shown("metal"), c.stars == 3);
    EXPECT_TRUE(Shown("gou1"));
    EXPECT_EQ(Shown("gou2"), c.stars >= 2);
    EXPECT_FALSE(Shown("gou3"));
    EXPECT_FALSE(Shown("sp"));
    EXPECT_EQ(TextOf("Score"), "Score:87");
    EXPECT_EQ(TextOf("Coin"), "Bonus:+41");
    EXPECT_EQ(TextOf("task1"), "Require score   :   " + std::to_string(Round().config.TaskOneScore));
    EXPECT_EQ(TextOf("task2"), tallowfen::GameData::GetTaskDesc(Round().config.TaskTwoType) +
                                   std::to_string(Round().config.TaskTwoNum));
    EXPECT_TRUE(Shown("Next"));
    EXPECT_NEAR(CardY(handle.Get()), 100.0f, 0.5f) << "dropped into place";
    engine::Destroy(handle.Get());
    backend.Step();
  }
}


TEST_F(WinPanelTest, WinPanelOnAChaptersLastLevelHasNoNextButtonAndABonusWinOnlyItsBonus) {
  Round().config = Config().GetLevelInfo(1, 30);
  OpenPanel("prefab/ui/winPanel");
  EXPECT_FALSE(Shown("Next"));
  engine::Destroy(handle.Get());
  backend.Step();

  // The level just before the last serves as the counter-check: the button is missing at 30
  // because the chapter ends there, not because the template lacks it.
  Round().config = Config().GetLevelInfo(1, 29);
  OpenPanel("prefab/ui/winPanel");
  EXPECT_TRUE(Shown("Next"));
  engine::Destroy(handle.Get());
  backend.Step();

  Round().config = Config().GetLevelInfo(1, 10);
  Round().Coin = 96;
  // The checks below make sense only for a bonus level, so the test stops here if the level data
  // no longer marks level 10 as one.
  ASSERT_TRUE(Round().IsSpLevel());
  OpenPanel("prefab/ui/winPanel");
  EXPECT_TRUE(Shown("sp"));
  EXPECT_FALSE(Shown("normal"));
  EXPECT_FALSE(Shown("Score"));
  EXPECT_EQ(TextOf("coinSp"), "Bonus:+96");
}


TEST_F(WinPanelTest, NextLevelPreparesTheRoundAndGoesToTheGameOrFirstToTheMapsGift) {
  OpenPanel("prefab/ui/winPanel");
  ASSERT_TRUE(ui.Click("Next"));
  backend.Step();
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=game"}));
  // The message only changes the view. The panel itself must have put level 8 into the shared
  // round, with LevelId and config agreeing, for the game to start the right one.
  EXPECT_EQ(Round().LevelId, 8);
  EXPECT_EQ(Round().config.id, 8);
  EXPECT_EQ(Round().SelectCJ, "prefab/cj/scene-1");
  engine::Destroy(handle.Get());
  backend.Step();

  // Onto a bonus level, with a gift advertisement ready.
  tallowfen::SDKManager::SetHost(std::make_unique<tallowfen::SimHost>());
  int offers = 0;
  // OfferMapGift() hands out its callback by reference, so the test can put a counter in its place
  // and see that the gift is offered exactly once.
  tallowfen::WinPanel::OfferMapGift() = [&] { ++offers; };
  // Level numbers run on across chapters: chapter 1 ends at 30, so 34 belongs to chapter 2, and
  // the next level is 35.
  Round().config = Config().GetLevelInfo(2, 34);
  OpenPanel("prefab/ui/winPanel");
  ASSERT_TRUE(ui.Click("Next"));
  backend.Step();
  // The round for level 35 is prepared just as on the direct way; only the destination changes,
  // because the gift is offered on the map.
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=map"}));
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(Round().LevelId, 35);
  EXPECT_EQ(Round().SelectCJ, "prefab/cj/scene-1");
  EXPECT_EQ(Round().JianBa, "prefab/jianba/jiazi");
}


TEST_F(WinPanelTest, RetryFromTheWinPanelLeavesTheEntranceToTheStageCard) {
  // winPanel1 has no exit to wait for, so it must be gone within the 0.1 s margin alone, while
  // winPanel gets 0.3 s more.
  for (const auto& [path, out] : {std::pair{"prefab/ui/winPanel", 0.3}, {"prefab/ui/winPanel1", 0.0}}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(OpenPanel(path));
    ASSERT_TRUE(OnBackStack());
    ASSERT_TRUE(ui.Click("retry"));
    ui.Click("retry");
    backend.RunSeconds(out + 0.1);
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(OnBackStack());
    EXPECT_EQ(Delivered(), (Strings{"Msg_Retry"}));
  }
}

TEST_F(WinPanelTest, MapAndTheBackKeyLeaveForTheMap) {
  for (const bool byKey : {false, true}) {
    OpenPanel("prefab/ui/winPanel");
    if (byKey)
      PressBack();
    else
      ASSERT_TRUE(ui.Click("menu"));
    // A single frame is enough, because leaving for the map does not wait for an exit. The test
    // then removes the panel itself, so the second pass starts with a fresh one.
    backend.Step();
    EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=map"}));
    engine::Destroy(handle.Get());
    backend.Step();
  }
}

}  // namespace
