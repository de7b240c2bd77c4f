// The start screen's buttons and switches, and the stage card shown before a round.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/SDKManager.h"
#include "platform/SimHost.h"
#include "platform/SoundManager.h"
#include "menus/ViewStart.h"

namespace {

using Strings = std::vector<std::string>;

class StartScreenTest : public test::MenusFixture {};

TEST_F(StartScreenTest, SwitchesShowAndFlipTheStoredSound) {
  tallowfen::SoundManager& sound = tallowfen::SoundManager::GetInstance();
  // Music is turned off while effects stay on, so the two switches have to differ when the screen
  // opens; one that read the other's setting would be caught.
  sound.CloseBGM();
  ASSERT_FALSE(sound.isBGMOpen());
  engine::Node* start = Open("prefab/ui/startPanel");
  backend.RunFrames(2);
  auto* music = start->FindDeep("Music")->GetComponent<engine::Toggle>();
  auto* effects = start->FindDeep("Sound")->GetComponent<engine::Toggle>();
  EXPECT_FALSE(music->IsOn());
  EXPECT_TRUE(effects->IsOn());
  EXPECT_FALSE(sound.isBGMOpen()) << "showing the switch changes nothing";

  // The first tap counts: nothing is left to swallow it.
  ASSERT_TRUE(ui.Click("Music"));
  EXPECT_TRUE(sound.isBGMOpen());
  // The stored value is checked right after the tap, 1 for on and 0 for off, so the choice does
  // not wait for the screen to close.
  EXPECT_EQ(rt.Prefs().GetInt("music"), 1);
  ASSERT_TRUE(ui.Click("Sound"));
  EXPECT_FALSE(sound.isEffectOpen());
  EXPECT_EQ(rt.Prefs().GetInt("effect"), 0);
  ASSERT_TRUE(ui.Click("Sound"));
  EXPECT_TRUE(sound.isEffectOpen());
}

TEST_F(StartScreenTest, PlayLeavesForTheMapOnce) {
  engine::Node* start = Open("prefab/ui/startPanel");
  engine::Handle<engine::Node> alive(start);
  backend.RunFrames(2);
  auto* daily = start->FindDeep("daily")->GetComponent<engine::Button>();
  auto* mission = start->FindDeep("mission")->GetComponent<engine::Button>();
  // Pressed as the button presses it: the screen stays to the end of the frame.
  start->GetComponent<tallowfen::ViewStart>()->OnClickStart();
  // The other two buttons lock within the same call, so they cannot start anything while the
  // leaving screen lives out its frame.
  EXPECT_FALSE(daily->Interactable());
  EXPECT_FALSE(mission->Interactable());
  start->GetComponent<tallowfen::ViewStart>()->OnClickStart();  // a second tap in the same frame
  backend.RunFrames(2);
  EXPECT_EQ(Delivered(), (Strings{"Msg_GoTo=map"}));
  EXPECT_FALSE(alive);
  EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().empty());
}

TEST_F(StartScreenTest, BackKeyAsksToQuitUnlessAPanelIsOnTop) {
  // With a host installed, the question about quitting goes to the native side and can be seen
  // here only as an openQuitAlert line in the log. Without one, the game opens a panel of its own,
  // as the next test shows.
  tallowfen::SDKManager::SetHost(std::make_unique<tallowfen::SimHost>());
  engine::Node* start = Open("prefab/ui/startPanel");
  backend.RunFrames(2);
  engine::LogCapture log;
  PressBack();
  bool asked = false;
  for (const auto& line : log.Lines()) asked = asked || line.find("openQuitAlert") != std::string::npos;
  EXPECT_TRUE(asked) << "the native side's quit prompt";
  EXPECT_NE(start, nullptr);

  // With a prompt on top, the back key closes the prompt instead.
  engine::Node* prompt = Open("prefab/ui/coinNotEnoughPanel");
  engine::Handle<engine::Node> promptAlive(prompt);
  // Long enough for the prompt's entrance, a 0.3 s pause and a 0.3 s drop, so the back key meets a
  // card that has landed.
  backend.RunSeconds(0.7);
  // A fresh capture holds only what is logged from here on, so the alert from the first back key
  // cannot fail the check below.
  engine::LogCapture second;
  PressBack();
  backend.RunSeconds(0.5);
  EXPECT_FALSE(promptAlive);
  for (const auto& line : second.Lines()) EXPECT_EQ(line.find("openQuitAlert"), std::string::npos) << line;
}

TEST_F(StartScreenTest, WithoutANativeSideTheGameAsksItself) {
  engine::Node* start = Open("prefab/ui/startPanel");
  backend.RunFrames(2);
  // The panel is looked up anew on each call, because it is created and destroyed several times in
  // this test and a kept pointer would outlive its node.
  auto prompt = [this] { return uiRoot->Find("quitPanel"); };
  PressBack();
  ASSERT_NE(prompt(), nullptr);
  PressBack();  // a second back key while it is up puts it away
  backend.RunSeconds(0.5);
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_FALSE(rt.QuitRequested());

  PressBack();
  backend.RunSeconds(0.7);
  ASSERT_TRUE(ui.Click("close"));
  backend.RunSeconds(0.5);
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_FALSE(rt.QuitRequested());
  EXPECT_NE(start, nullptr);

  // Third time up: neither the back key nor close asked the runtime to quit, so the request seen
  // below can only come from ok.
  PressBack();
  backend.RunSeconds(0.7);
  ASSERT_TRUE(ui.Click("ok"));
  EXPECT_TRUE(rt.QuitRequested());
}

class StageInfoTest : public test::MenusFixture {};

TEST_F(StageInfoTest, CardShowsTheLevelAndLeavesWithOk) {
  tallowfen::GameConfig& round = Round();
  // The card draws on two sources: the level number, medal score and task texts come from config,
  // while the record of 77 and the ticks come from data. TwoComplete is left alone so that the
  // middle tick has to stay hidden between two shown ones.
  round.config = Config().GetLevelInfo(1, 3);
  round.data = tallowfen::LevelData(3, 3, 2, 77, false);
  round.data.OneComplete = true;
  round.data.ThreeComplete = true;
  engine::Node* panel = Open("prefab/ui/stageInfoPanel");
  engine::Handle<engine::Node> alive(panel);
  // One frame is enough to see the card lifted away. If it appeared at its resting height first,
  // the player would see it flash there before the drop.
  backend.RunFrames(1);
  EXPECT_GT(CardY(panel), 1000.0f) << "the card starts out of sight";
  backend.RunSeconds(0.7);
  EXPECT_NEAR(CardY(panel), 100.0f, 0.5f);

  auto shown = [panel](const char* name) { return panel->FindDeep(name)->GetComponent<engine::Text>()->text; };
  const auto& c = round.config;
  EXPECT_EQ(shown("level"), "STAGE " + std::to_string(c.Level));
  EXPECT_EQ(shown("MetalScore"), "Medal score:" + std::to_string(c.MetalScore));
  EXPECT_EQ(shown("BestScore"), "Record:77");
  EXPECT_EQ(shown("task1"), "Require score   :   " + std::to_string(c.TaskOneScore));
  EXPECT_EQ(shown("task2"), tallowfen::GameData::GetTaskDesc(c.TaskTwoType) + std::to_string(c.TaskTwoNum));
  EXPECT_EQ(shown("task3"), tallowfen::GameData::GetTaskDesc(c.TaskThreeType) + std::to_string(c.TaskThreeNum));
  EXPECT_TRUE(panel->FindDeep("gou1")->ActiveSelf());
  EXPECT_FALSE(panel->FindDeep("gou2")->ActiveSelf());
  EXPECT_TRUE(panel->FindDeep("gou3")->ActiveSelf());

  // The card must be closed with ok, since its closing message is what lets the hero in. Half a
  // second is longer than its exit needs, so a back key that did work would show.
  PressBack();
  backend.RunSeconds(0.5);
  EXPECT_TRUE(alive) << "the back key is ignored while the card is up";
  EXPECT_TRUE(Delivered().empty());

  ASSERT_TRUE(ui.Click("ok"));
  // Looked at in the middle of the exit and again at 0.5 s in total: Msg_StartAnim must not come
  // while the card still covers the scene.
  backend.RunSeconds(0.2);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(Delivered().empty()) << "the hero waits until the card is gone";
  backend.RunSeconds(0.3);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Delivered(), (Strings{"Msg_StartAnim"}));
  EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().empty());
}

TEST_F(StageInfoTest, ACardMadeHiddenDropsInWhenShown) {
  engine::Node* panel = Open("prefab/ui/stageInfoPanel");
  // Hidden straight after opening and kept so for 1 s, longer than the whole entrance. Once shown,
  // the card must still reach its place at 100 within 0.7 s and not stay stuck above the screen.
  panel->SetActive(false);
  backend.RunSeconds(1.0);
  panel->SetActive(true);
  backend.RunSeconds(0.7);
  EXPECT_NEAR(CardY(panel), 100.0f, 0.5f);
}

}  // namespace
