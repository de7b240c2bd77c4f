// The panels over a round: the win, lose, revive, earn, rating and pause panels, opened from their
// shipped templates the way the game scene and the HUD open them and worked through clicks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RoundPanelsFixture.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "menus/RevivePanel.h"
#include "platform/SDKManager.h"
#include "platform/SimHost.h"

namespace {

using tallowfen::MsgDefine;
using Strings = std::vector<std::string>;

using RoundPanelsTest = test::RoundPanelsFixture;

// Both templates go through the same steps and differ only in the length of the exit, so each pass
// runs for its own exit time plus 0.1 s: 0.7 s for losePanel, 0.4 s for losePanel1.
TEST_F(RoundPanelsTest, RetryFromTheLosePanelFliesOutAndLeavesTheEntranceToTheStageCard) {
  struct Case {
    const char* path;
    double out;  // seconds the way out takes
  };
  for (const Case c : {Case{"prefab/ui/losePanel", 0.6}, Case{"prefab/ui/losePanel1", 0.3}}) {
    SCOPED_TRACE(c.path);
    engine::Node* panel = OpenPanel(c.path);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(OnBackStack());
    ASSERT_TRUE(ui.Click("retry"));
    // The click's result is ignored on purpose. What counts is the exact message list at the end,
    // which would hold Msg_Retry twice if this tap got through.
    ui.Click("retry");  // a second tap while leaving does nothing
    backend.RunSeconds(c.out + 0.1);
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(OnBackStack());
    // The retry's stage information lets the hero in when it closes; the panel must not.
    EXPECT_EQ(Delivered(), (Strings{"Msg_Retry"}));
  }
}

// The lose panel's title says what ended the round: the shots used up, or the arrows with shots
// left (the revive offer's case).
TEST_F(RoundPanelsTest, TheLosePanelSaysWhatEndedTheRound) {
  struct Case {
    int arrows, shots;
    const char* title;
  };
  // Shots decide before arrows: with none left the title is OUT OF SHOTS whether 3 arrows or 0
  // remain. Only the pair of 0 arrows and 2 shots gives OUT OF ARROWS.
  for (const Case c : {Case{3, 0, "OUT OF SHOTS"}, Case{0, 0, "OUT OF SHOTS"}, Case{0, 2, "OUT OF ARROWS"}}) {
    for (const char* path : {"prefab/ui/losePanel", "prefab/ui/losePanel1"}) {
      SCOPED_TRACE(std::string(path) + " " + c.title);
      // The counts go in before the panel opens, because nothing later in the pass tells it to
      // refresh its title.
      Round().ArrowNum = c.arrows;
      Round().HitNum = c.shots;
      ASSERT_TRUE(OpenPanel(path));
      EXPECT_EQ(TextOf("Title"), c.title);
      // The old panel has to go before the next pass, otherwise the lookup of Title by name could
      // meet two of them.
      engine::Destroy(handle.Get());
      backend.RunSeconds(0.1);
    }
  }
}

TEST_F(RoundPanelsTest, MapAndTheBackKeyLeaveForTheMapFromTheLoseAndPausePanels) {
  for (const char* path : {"prefab/ui/losePanel", "prefab/ui/pausePanel"}) {
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE(std::string(path) + (byKey ? " back key" : " map button"));
      OpenPanel(path);
      if (byKey)
        PressBack();
      else
        ASSERT_TRUE(ui.Click("menu"));
      // Pressed once more after either way out. The exact lists below leave no room for a second
      // Msg_GoTo, nor for a trip to the map once the pause panel's back key has chosen to resume.
      ui.Click("menu");
      backend.Step();
      const Strings seen = Delivered();
      // The pause panel's back key resumes instead.
      if (byKey && std::string(path) == "prefab/ui/pausePanel")
        EXPECT_EQ(seen, (Strings{"Msg_EnableBuff=true"}));
      else
        EXPECT_EQ(seen, (Strings{"Msg_GoTo=map"}));
      engine::Destroy(handle.Get());
      backend.RunSeconds(0.4);
    }
  }
}

class RevivePanelTest : public RoundPanelsTest {
 protected:
  RevivePanelTest() {
    // The plain pointer is taken before the move, since the unique_ptr is null afterwards.
    // SDKManager then owns the host, and sim only borrows it to steer the video and ask about it.
    auto host = std::make_unique<tallowfen::SimHost>(1.0);
    sim = host.get();
    tallowfen::SDKManager::SetHost(std::move(host));
    tallowfen::SDKManager::GetInstance();
  }
  tallowfen::SimHost* sim = nullptr;
};

TEST_F(RevivePanelTest, AWatchedVideoHandsOverToTheRewardAndAClosedOneToTheLosePanel) {
  for (const bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "watched" : "closed early");
    // Set before the panel opens, so that the outcome is settled by the time the click starts the
    // video.
    sim->SetVideosRewarded(rewarded);
    OpenPanel("prefab/ui/revivePanel");
    ASSERT_TRUE(ui.Click("video"));
    // At 0.7 s the panel has hidden its background and left the back stack, but its node must
    // still live, because the message it sends depends on how the video ends. By 1.9 s in total
    // the video is over and the panel has gone.
    backend.RunSeconds(0.7);
    EXPECT_TRUE(sim->VideoPlaying());
    ASSERT_FALSE(Gone()) << "waits, unseen, for the video's end";
    EXPECT_TRUE(handle.Get()->GetComponent<tallowfen::RevivePanel>()->WaitingForVideo());
    EXPECT_FALSE(OnBackStack());
    EXPECT_FALSE(Shown("bg"));
    backend.RunSeconds(1.2);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Delivered(), rewarded ? Strings{"Msg_VideoSuccess"} : Strings{"Msg_ShowLose"});
  }
}

TEST_F(RevivePanelTest, NoThanksOrBackOpensTheLosePanelAfterTheWayOut) {
  for (const bool byKey : {false, true}) {
    OpenPanel("prefab/ui/revivePanel");
    if (byKey)
      PressBack();
    else
      ASSERT_TRUE(ui.Click("no"));
    // Two looks bracket the exit: the panel is still there at 0.3 s and gone by 0.7 s, so it
    // neither vanishes on the click nor lingers.
    backend.RunSeconds(0.3);
    EXPECT_FALSE(Gone());
    backend.RunSeconds(0.4);
    EXPECT_TRUE(Gone());
    // Refusing the offer must not start the video on the way out.
    EXPECT_FALSE(sim->VideoPlaying());
    EXPECT_EQ(Delivered(), (Strings{"Msg_ShowLose"}));
  }
}

TEST_F(RoundPanelsTest, TheRewardAddsOneArrowAndTheRoundGoesOn) {
  Round().ArrowNum = 0;
  OpenPanel("prefab/ui/earnPanel");
  ASSERT_TRUE(ui.Click("ok"));
  ui.Click("ok");
  // Read before the exit has been run: the arrow is added by the click itself, and the second ok
  // must not turn 0 + 1 into 2.
  EXPECT_EQ(Round().ArrowNum, 1);
  backend.RunSeconds(0.7);
  EXPECT_TRUE(Gone());
  // Only the message names are compared, but their order matters: the arrow is announced before
  // the round is told to go on.
  EXPECT_EQ(Names(Delivered()), (Strings{"Msg_IncreaseArrowNum", "Msg_ContinueGame"}));
}

TEST_F(RoundPanelsTest, RatingPaysTwentyCoinsOnceAndEitherWayTheWinPanelFollows) {
  const int before = User().GetCoin();
  OpenPanel("prefab/ui/ratePanel");
  EXPECT_NEAR(CardY(handle.Get()), -25.0f, 0.5f);
  ASSERT_TRUE(ui.Click("rate"));
  // The saved total is read while the panel is still leaving, so the payment does not hang on the
  // exit finishing.
  EXPECT_EQ(SavedCoins(), before + 20);
  EXPECT_EQ(rt.Prefs().GetInt("rate", 0), 1);
  backend.RunSeconds(0.4);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Delivered(), (Strings{"Msg_CoinUpdate", "Msg_ShowWin"}));

  // The panel opens again although the rate preference is already 1. Closing it pays nothing: the
  // saved total stays at before + 20 and no Msg_CoinUpdate comes, yet Msg_ShowWin follows as it
  // does after rating.
  OpenPanel("prefab/ui/ratePanel");
  ASSERT_TRUE(ui.Click("close"));
  backend.RunSeconds(0.4);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(SavedCoins(), before + 20);
  EXPECT_EQ(Delivered(), (Strings{"Msg_ShowWin"}));
}

TEST_F(RoundPanelsTest, PauseShowsTheTasksOrTheGiftCountsAndResumeOrRetryCloseIt) {
  // Only the second task is done, so a tick that followed a count or its neighbour's flag instead
  // of its own would show up here.
  Round().CurData.OneComplete = false;
  Round().CurData.TwoComplete = true;
  Round().CurData.ThreeComplete = false;
  OpenPanel("prefab/ui/pausePanel");
  EXPECT_FALSE(Shown("gou1"));
  EXPECT_TRUE(Shown("gou2"));
  EXPECT_FALSE(Shown("sp"));
  EXPECT_EQ(TextOf("task1"), "Require score   :   " + std::to_string(Round().config.TaskOneScore));
  ASSERT_TRUE(ui.Click("resume"));
  backend.RunSeconds(0.4);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Delivered(), (Strings{"Msg_EnableBuff=true"}));

  // A bonus round, with a special arrow equipped: retry gives the arrow up.
  Round().config = Config().GetLevelInfo(1, 5);
  // Three different counts tell the colours apart, and the zero must appear as x0 rather than as
  // an empty text.
  Round().red = 3;
  Round().yellow = 0;
  Round().blue = 12;
  User().UnlockArrow(3);
  User().EquipArrow(3);
  OpenPanel("prefab/ui/pausePanel");
  EXPECT_TRUE(Shown("sp"));
  EXPECT_FALSE(Shown("normal"));
  EXPECT_EQ(TextOf("red"), "x3");
  EXPECT_EQ(TextOf("yellow"), "x0");
  EXPECT_EQ(TextOf("blue"), "x12");
  ASSERT_TRUE(ui.Click("retry"));
  // The arrow is lost on the click, before the exit has run: the equipped one falls back to 1, and
  // arrow 3 is no longer owned either.
  EXPECT_EQ(User().GetEquipArrow(), 1);
  EXPECT_FALSE(User().HaveOwnArrow(3));
  backend.RunSeconds(0.4);
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Delivered(), (Strings{"Msg_Retry"}));
}

TEST_F(RoundPanelsTest, NativeVariantsStandStill) {
  for (const char* path : {"prefab/ui/losePanel1", "prefab/ui/pausePanel1"}) {
    SCOPED_TRACE(path);
    engine::Node* panel = Open(path);
    ASSERT_TRUE(panel);
    // The height is taken as soon as the panel is open and again 0.8 s later. An entrance that
    // moved the card during that time would make the two differ.
    const float y = CardY(panel);
    backend.RunSeconds(0.8);
    EXPECT_FLOAT_EQ(CardY(panel), y);
    engine::Destroy(panel);
    backend.Step();
  }
}

}  // namespace
