/*
 * Drives the mission button, the daily sign-in calendar and the gift box through clicks on their
 * templates, and checks the texts shown, the messages sent and the coins held and saved. Three
 * small fixtures extend BetweenFixture with a helper that opens the widget under test. Two kinds
 * of time are kept apart: Run and Frames step the game so that cards move and labels refresh,
 * while the wall clock stands still until Advance or a new start moves it. A restart destroys
 * every node but keeps the player's folder, so widgets must be opened again after it while
 * progress carries over.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BetweenFixture.h"
#include "data/PrefKeys.h"
#include "engine/Preferences.h"
#include "menus/GiftPanel.h"
#include "menus/MissionButton.h"

namespace {

using Strings = std::vector<std::string>;

class MissionTest : public test::BetweenFixture {
 protected:
  // Puts the button under a bare StartPanel/Row pair made in code, then steps one frame so that it
  // has run before its looks are read. Call it again after each Restart, which destroys the
  // earlier nodes.
  engine::Node* OpenButton() {
    engine::Node* holder = engine::Node::Create("StartPanel", world->uiRoot);
    holder->AddComponent<engine::RectTransform>();
    engine::Node* row = engine::Node::Create("Row", holder);
    row->AddComponent<engine::RectTransform>();
    engine::Node* button = engine::Resources::Instantiate(engine::Resources::Load("prefab/ui/missionButton"), row);
    EXPECT_NE(button, nullptr);
    Frames(1);
    return button;
  }
};

TEST_F(MissionTest, AMissionIsTakenCountsDownInWallClockTimeAndPaysOnce) {
  engine::Node* button = OpenButton();
  EXPECT_TRUE(Shown("CangetMission"));
  EXPECT_FALSE(Shown("time"));
  EXPECT_TRUE(Shown("Label")) << "the button's name in the caption while no mission runs";
  Click("missionButton");
  Run(0.7);
  EXPECT_EQ(TextOf("ButtonTxt"), "START");
  EXPECT_EQ(TextOf("MissionTitle"), "Gather Feathers") << "the first mission ever is kind 1";
  EXPECT_EQ(TextOf("MissionReward"), "+30");
  EXPECT_TRUE(Shown("pic1"));
  EXPECT_FALSE(Shown("pic2"));
  Click("ok");
  // Exactly one entry also shows that opening the card sent nothing else the fixture listens for;
  // back-key and coin messages are left out by Delivered.
  EXPECT_EQ(Delivered(), (Strings{"Msg_GetMission=1"}));
  Run(0.7);
  EXPECT_EQ(Find("MissionTitle"), nullptr) << "the card closed";

  // Five minutes of wall clock; the button counts them down and cannot be pressed meanwhile.
  EXPECT_TRUE(Shown("Doing"));
  EXPECT_EQ(TextOf("time"), "00:05:00");
  EXPECT_FALSE(Shown("Label")) << "the countdown in its place";
  EXPECT_FALSE(Interactable("missionButton"));
  // Both steps are needed: Advance moves the wall clock by one second, and the frames let the
  // label pick up the new time.
  Advance(1);
  Run(1.0);
  EXPECT_EQ(TextOf("time"), "00:04:59");
  const int coins = User().GetCoin();

  // Closed and reopened later: the mission ran on meanwhile.
  Restart();
  // Restart keeps the clock's reading, so 1 + 298 = 299 of the 300 seconds have passed and one is
  // left.
  Advance(298);
  button = OpenButton();
  EXPECT_EQ(TextOf("time"), "00:00:01");
  Advance(1);
  Run(1.1);
  EXPECT_EQ(TextOf("time"), "COMPLETE");
  EXPECT_TRUE(Shown("CangetReward"));
  EXPECT_TRUE(Interactable("missionButton"));

  Click("missionButton");
  Run(0.7);
  EXPECT_EQ(TextOf("ButtonTxt"), "COLLECT");
  // Empties the record, so that the check after the two taps sees only what the taps sent.
  Delivered();
  Click("ok");
  Click("ok");  // a quick second tap while the card turns
  EXPECT_EQ(User().GetCoin(), coins + 30);
  EXPECT_EQ(Delivered(), (Strings{"Msg_CompleteMission=1"}));
  Run(0.8);
  EXPECT_EQ(TextOf("ButtonTxt"), "START") << "the next offer, without closing";
  // This tap takes the next mission, which must not add coins; only collecting does.
  Click("ok");
  EXPECT_EQ(User().GetCoin(), coins + 30) << "paid once";
  EXPECT_EQ(SavedCoins(), coins + 30);
  (void)button;
}

// Taken while the clock was a year ahead, then the clock set right (or a day back): the countdown
// shows the mission's own five minutes, not the clock's gap, and the mission completes five
// minutes later, also across a restart.
TEST_F(MissionTest, AMissionTakenWhileTheClockWasAheadNeverCountsDownMoreThanItsLength) {
  for (const std::time_t ahead : {std::time_t{365} * 86400, std::time_t{86400}}) {
    SCOPED_TRACE(ahead);
    Advance(ahead);
    OpenButton();
    Click("missionButton");
    Run(0.7);
    Click("ok");
    Run(0.7);
    EXPECT_EQ(TextOf("time"), "00:05:00");
    // The stored start now lies in the future. Taken literally, the one-day case would leave 86400
    // + 300 seconds to count; the label must stay at 300.
    Advance(-ahead);
    Run(1.1);
    EXPECT_EQ(TextOf("time"), "00:05:00") << "the start counts as now";
    Advance(100);
    Restart();
    OpenButton();
    // 300 - 100 = 200 seconds. A start moved only in memory would be lost in the restart and show
    // five minutes again.
    EXPECT_EQ(TextOf("time"), "00:03:20");
    Advance(200);
    Run(1.1);
    EXPECT_EQ(TextOf("time"), "COMPLETE");
    Click("missionButton");
    Run(0.7);
    Click("ok");
    Run(0.8);
    // After collecting, the card already offers the next mission; closing it untaken lets the next
    // pass begin with no mission running.
    Click("close");
    Run(0.8);
    Restart();
  }
}

TEST_F(MissionTest, ClosingTheOfferLeavesNoMissionTaken) {
  OpenButton();
  Click("missionButton");
  Run(0.7);
  Click("close");
  Run(0.7);
  EXPECT_EQ(User().GetLastMissionType(), 0);
  EXPECT_TRUE(Shown("CangetMission"));
}

class DailyTest : public test::BetweenFixture {
 protected:
  // The calendar as the start screen opens it, on a new start of the game on that day.
  void OpenOn(std::time_t day) {
    // Rebuilds the world on the same folder, so earlier sign-ins still count on the new date.
    Start(day);
    ASSERT_NE(Open("prefab/ui/dailyPanel"), nullptr);
    Run(0.7);
  }
  // One word for each of the seven days; the signed mark wins if a day shows both marks.
  Strings Looks() {
    Strings looks;
    for (int d = 1; d <= 7; ++d) {
      engine::Node* day = Find("day" + std::to_string(d));
      const bool signedLook = day->FindDeep("signedDay")->ActiveInHierarchy();
      const bool today = day->FindDeep("CanDay")->ActiveInHierarchy();
      looks.push_back(signedLook ? "signed" : today ? "today" : "-");
    }
    return looks;
  }
  // Returns the coins gained by pressing ok, so 0 means that the calendar closed without paying.
  int SignAndClose() {
    const int before = User().GetCoin();
    Click("ok");
    Run(0.8);
    EXPECT_EQ(Find("day1"), nullptr) << "the calendar closed";
    return User().GetCoin() - before;
  }
};

TEST_F(DailyTest, SevenDaysInARowPayTheCalendarAndTheEighthStartsAgain) {
  const int pay[] = {20, 30, 40, 50, 60, 80, 150};
  for (int d = 1; d <= 7; ++d) {
    OpenOn(test::LocalMorning(3, 1 + d));
    // For d = 3, on 4 March, this gives signed, signed, today and four dashes.
    Strings want(7, "-");
    for (int i = 0; i < d - 1; ++i) want[i] = "signed";
    want[d - 1] = "today";
    EXPECT_EQ(Looks(), want) << "day " << d;
    EXPECT_EQ(TextOf("day" + std::to_string(d) + "/CoinNum"), std::to_string(pay[d - 1]));
    EXPECT_EQ(SignAndClose(), pay[d - 1]) << "day " << d;
  }
  OpenOn(test::LocalMorning(3, 9));
  EXPECT_EQ(Looks(), (Strings{"today", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(SignAndClose(), 20);
}

TEST_F(DailyTest, ASecondSignOnTheSameDayPaysNothingAndTheBackKeySignsToo) {
  OpenOn(test::LocalMorning(3, 2));
  EXPECT_EQ(TextOf("okLabel"), "Sign In");
  EXPECT_EQ(SignAndClose(), 20);
  // Only 23 hours after the first sign-in at 10:00, yet day 2 is open: the calendar date counts,
  // not 24 full hours.
  OpenOn(test::LocalMorning(3, 3, 9));
  const int before = User().GetCoin();
  PressBack();
  Run(0.8);
  EXPECT_EQ(User().GetCoin(), before + 30) << "back signs day 2";
  OpenOn(test::LocalMorning(3, 3, 18));
  EXPECT_EQ(Looks(), (Strings{"signed", "signed", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(TextOf("okLabel"), "OK") << "nothing left to sign today";
  EXPECT_EQ(SignAndClose(), 0);
}

TEST_F(DailyTest, AMissedDayOrAClockSetBackStartsTheWeekAgain) {
  OpenOn(test::LocalMorning(3, 2));
  SignAndClose();
  OpenOn(test::LocalMorning(3, 3));
  SignAndClose();
  OpenOn(test::LocalMorning(3, 5));  // 4 March missed
  EXPECT_EQ(Looks(), (Strings{"today", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(SignAndClose(), 20);
  OpenOn(test::LocalMorning(3, 6));
  SignAndClose();
  OpenOn(test::LocalMorning(3, 1));  // the clock put back before the last sign-in
  EXPECT_EQ(Looks(), (Strings{"signed", "-", "-", "-", "-", "-", "-"})) << "nothing to claim before the last claim";
  EXPECT_EQ(TextOf("okLabel"), "OK");
  EXPECT_EQ(SignAndClose(), 0);
  // 7 March follows the claim of 6 March, yet day 1 is due: opening the calendar on the earlier
  // date ended the run of days, though it paid nothing.
  OpenOn(test::LocalMorning(3, 7));  // the clock right again, the next day: a new week
  EXPECT_EQ(Looks(), (Strings{"today", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(SignAndClose(), 20);
}

// The clock moved back a day at a time after each claim: one real day pays once, whatever the
// clock shows, and the day of the last claim never pays again.
TEST_F(DailyTest, MovingTheClockBackNeverPaysTwice) {
  OpenOn(test::LocalMorning(3, 10));
  EXPECT_EQ(SignAndClose(), 20);
  for (int back = 1; back <= 7; ++back) {
    // Goes from 9 March down to 3 March, all before the claim on the 10th.
    OpenOn(test::LocalMorning(3, 10 - back));
    EXPECT_EQ(SignAndClose(), 0) << back << " days back";
  }
  OpenOn(test::LocalMorning(3, 10, 22));
  EXPECT_EQ(SignAndClose(), 0) << "the day of the last claim";
  OpenOn(test::LocalMorning(3, 11));
  EXPECT_GT(SignAndClose(), 0) << "the next day pays";
}

class GiftTest : public test::BetweenFixture {
 protected:
  tallowfen::GiftPanel* OpenGift() {
    engine::Node* node = Open("prefab/ui/giftPanel");
    EXPECT_NE(node, nullptr);
    Run(0.7);
    // Clears what opening sent, so that later checks see only what the test sets off.
    Delivered();
    return node->GetComponent<tallowfen::GiftPanel>();
  }
};

TEST_F(GiftTest, TakingTheBoxPaysItsCoinsEvenWhenClosedAtOnceAndTheLevelStarts) {
  std::vector<int> rewards;
  for (int run = 0; run < 12; ++run) {
    const int before = User().GetCoin();
    tallowfen::GiftPanel* gift = OpenGift();
    // Copied now because the panel is gone by the time the saved coins are compared.
    const int reward = gift->nCoin;
    EXPECT_GE(reward, 20);
    EXPECT_LE(reward, 49);
    EXPECT_EQ(gift->CoinNum.Get()->text, std::to_string(reward));
    EXPECT_FALSE(Shown("Play"));
    Click("Get");
    EXPECT_EQ(User().GetCoin(), before + reward) << "paid as the box is taken";
    EXPECT_TRUE(Shown("Play"));
    EXPECT_FALSE(Shown("Get"));
    // Even runs close one frame after the box is taken, odd runs wait for the coin to replace the
    // box; both must pay the same and start the level once.
    if (run % 2 == 0) {
      Click("close");  // before the reward has flown in
    } else {
      Run(1.2);
      EXPECT_TRUE(Shown("Coin"));
      EXPECT_FALSE(Shown("Box"));
      Click("Play");
    }
    Run(0.7);
    EXPECT_EQ(Delivered(), (Strings{"Msg_StartGame"}));
    EXPECT_EQ(Find("Get"), nullptr);
    EXPECT_EQ(SavedCoins(), before + reward);
    rewards.push_back(reward);
  }
  // At least four different amounts among the twelve, so a constant reward fails.
  EXPECT_GT(std::set<int>(rewards.begin(), rewards.end()).size(), 3u) << "a random reward";
}

TEST_F(GiftTest, ClosedUnopenedItPaysNothingButTheLevelStarts) {
  const int before = User().GetCoin();
  OpenGift();
  PressBack();
  Run(0.7);
  EXPECT_EQ(User().GetCoin(), before);
  EXPECT_EQ(Delivered(), (Strings{"Msg_StartGame"}));
}

}  // namespace
