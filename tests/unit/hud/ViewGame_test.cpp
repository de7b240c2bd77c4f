// The single-player HUD from its shipped template, driven by the messages the round sends it.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "core/TipInfo.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameConfig.h"
#include "hud/HudComponents.h"
#include "hud/ViewGame.h"
#include "platform/PlatformComponents.h"
#include "scene/SceneComponents.h"
#include "screens/LayerOderManager.h"
#include "screens/ScreensComponents.h"
#include "screens/TipsManager.h"
#include "support/TempDir.h"
#include "targets/TargetsComponents.h"

namespace {

using test::TempDir;

using tallowfen::MsgDefine;

// Each test builds this fixture afresh, so a test starts with its own runtime, temporary folder
// and HUD, and with the same round numbers.
class ViewGameTest : public ::testing::Test {
 protected:
  // The round's numbers go into GameConfig before the template is instantiated, because the HUD
  // takes its first counters from there: 6 arrows, 4 shots and 57 of 120. The closing Step gives
  // the new HUD the frame it needs to write them.
  ViewGameTest() {
    tallowfen::RegisterPlatformComponents();
    tallowfen::RegisterScreensComponents();
    tallowfen::RegisterTargetsComponents();
    tallowfen::RegisterSceneComponents();
    tallowfen::RegisterHudComponents();
    tallowfen::GameData::GetInstance().GetData();
    tallowfen::UserData::GetInstance();
    tallowfen::TipsManager::GetInstance();
    Round().config = tallowfen::GameData::GetInstance().GetLevelInfo(1, 7);
    Round().ArrowNum = 6;
    Round().HitNum = 4;
    Round().TotalBull = 57;
    // Set after the config is assigned from the level, since the other order would lose the 120.
    Round().config.TaskOneScore = 120;
    uiRoot = engine::Node::Create("UIRoot");
    uiRoot->AddComponent<engine::Canvas>();
    hudNode = engine::Resources::Instantiate(engine::Resources::Load("prefab/ui/gamePanel"), uiRoot);
    // If the template does not load, hud stays null, which the first test asserts on before it
    // reads any counter.
    hud = hudNode ? hudNode->GetComponent<tallowfen::ViewGame>() : nullptr;
    backend.Step();
  }

  // Static because it runs while rt is being initialized, before the later members exist. Saves
  // and settings go under the temporary folder, and the fixed seed makes runs repeatable.
  static engine::RuntimeOptions Options(const TempDir& dir) {
    engine::RuntimeOptions o;
    o.seed = 1;
    o.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = dir.Path() / "data";
    o.configDir = dir.Path() / "config";
    return o;
  }

  // RunListener's messages are delivered on a later pass of the message centre, so the Step is
  // what lets the HUD react before a test looks at it. The payload type is part of each message:
  // an int for results and arrow counts, a bool for the switches, a TipInfo for tips.
  void Send(const char* name, std::any data = {}) {
    tallowfen::MSGCenter::GetInstance().RunListener(name, std::move(data));
    backend.Step();
  }
  // Searches the HUD's own subtree, inactive nodes included. A node moved under uiRoot is out of
  // its reach.
  engine::Node* Find(const char* name) const { return hudNode->FindDeep(name); }
  std::string TextOf(const char* name) const { return Find(name)->GetComponent<engine::Text>()->text; }
  float Alpha(const char* name) const { return Find(name)->GetComponent<engine::Graphic>()->color.a; }
  // Counts direct children of the HUD only, so it can tell no banner from one or several, where
  // FindDeep gives a single node.
  int Banners(const char* name) const {
    int n = 0;
    for (engine::Node* child : hudNode->Children())
      if (child->Name() == name) ++n;
    return n;
  }
  tallowfen::GameConfig& Round() { return tallowfen::GameConfig::GetInstance(); }

  // The order matters: rt needs dir, backend needs rt and ui needs backend. Destruction runs the
  // other way, so the folder outlives the runtime that writes in it.
  TempDir dir;
  engine::Runtime rt{Options(dir)};
  engine::headless::HeadlessBackend backend{rt};
  engine::headless::UiDriver ui{backend};
  engine::Node* uiRoot = nullptr;
  engine::Node* hudNode = nullptr;
  tallowfen::ViewGame* hud = nullptr;
};

TEST_F(ViewGameTest, CountersShowArrowsShotsAndTheTotalAgainstTheTaskScore) {
  ASSERT_TRUE(hud);
  EXPECT_EQ(TextOf("ArrowTxt"), "6");
  EXPECT_EQ(TextOf("ChanceTxt"), "4");
  EXPECT_EQ(TextOf("BullTxt"), "57/120");
  // The message carries no number, so the value has to be in GameConfig before the message goes
  // out.
  Round().ArrowNum = 5;
  Send(MsgDefine::Msg_ArrowNum);
  EXPECT_EQ(TextOf("ArrowTxt"), "5");
  Round().HitNum = 3;
  Send(MsgDefine::Msg_HitNum);
  EXPECT_EQ(TextOf("ChanceTxt"), "3");

  // Replacing the config also drops the 120 set by the constructor, while TotalBull keeps its 57.
  Round().config = tallowfen::GameData::GetInstance().GetLevelInfo(1, 10);
  ASSERT_TRUE(Round().IsSpLevel());
  Send(MsgDefine::Msg_BullNum);
  EXPECT_EQ(TextOf("BullTxt"), "57") << "a bonus level has no score to reach";
  EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().size() == 1);
}

TEST_F(ViewGameTest, AShotsResultShowsItsRingGiftPointsOrMissAndFadesAfterwards) {
  // The sign tells the kinds of result apart: 7 and 10 are rings, -30 stands for 30 gift points
  // and is shown as "+30", and 0 is a miss.
  for (const auto& [value, shown] : {std::pair{7, "7"}, {-30, "+30"}, {0, "Miss"}, {10, "10"}}) {
    SCOPED_TRACE(value);
    Send(MsgDefine::Msg_HitResult, std::any(value));
    EXPECT_EQ(TextOf("resultTxt"), shown);
    EXPECT_FLOAT_EQ(Alpha("resultTxt"), 1.0f);
    // Stops just short of the 1.5 seconds of hold. The next result starts from full alpha again.
    backend.RunSeconds(1.4);
    EXPECT_FLOAT_EQ(Alpha("resultTxt"), 1.0f) << "held for a second and a half";
  }
  // About 2.7 seconds after the last result, so the fade has to be finished within roughly 1.2
  // seconds of the hold's end.
  backend.RunSeconds(1.3);
  EXPECT_FLOAT_EQ(Alpha("resultTxt"), 0.0f);

  Send(MsgDefine::Msg_ArrowBack, std::any(2));
  EXPECT_EQ(TextOf("arrowRecyleTxt"), "Add 2 arrows");
  Send(MsgDefine::Msg_ArrowBack, std::any(1));
  EXPECT_EQ(TextOf("arrowRecyleTxt"), "Add 1 arrow");
  backend.RunSeconds(3.0);
  EXPECT_FLOAT_EQ(Alpha("arrowRecyleTxt"), 0.0f);
}

TEST_F(ViewGameTest, WhileDrawingTheItemsPauseAndSkipAreOffAndTheSkipNeedsItsSwitch) {
  auto* pause = Find("pause")->GetComponent<engine::Button>();
  Send(MsgDefine::Msg_EnableBlank, std::any(false));
  EXPECT_FALSE(pause->Interactable());
  EXPECT_FALSE(Find("QuickBtn")->ActiveSelf());
  // Set before the message, as the warning is decided when the blank is enabled again.
  Round().BowRangeEnough = false;
  Send(MsgDefine::Msg_EnableBlank, std::any(true));
  EXPECT_TRUE(pause->Interactable());
  EXPECT_TRUE(Find("warn")->ActiveSelf()) << "the bow is too short for this target";
  // Compared with the switch itself, so the check holds whichever way quickUnlock is set.
  EXPECT_EQ(Find("QuickBtn")->ActiveSelf(), tallowfen::GameData::quickUnlock);
  Send(MsgDefine::Msg_EnableBuff, std::any(true));
  EXPECT_TRUE(Find("BuffPanel")->ActiveSelf());
  EXPECT_FALSE(Find("ColorSwitch")->ActiveSelf());
}

TEST_F(ViewGameTest, TipsOfModesOneAndTwoShowABannerThatRollsUpAndOthersNothing) {
  // Modes 0 and 3 lie on either side of the two that show a banner, and both banner kinds are
  // counted so that neither can slip through.
  Send(MsgDefine::Msg_Tips, std::any(tallowfen::TipInfo("nothing", 0)));
  Send(MsgDefine::Msg_Tips, std::any(tallowfen::TipInfo("nothing", 3)));
  EXPECT_EQ(Banners("tip") + Banners("complete"), 0);

  Send(MsgDefine::Msg_Tips, std::any(tallowfen::TipInfo("Mind the wind", 1)));
  backend.Step();
  ASSERT_EQ(Banners("tip"), 1);
  EXPECT_EQ(hudNode->FindDeep("tip")->FindDeep("showTxt")->GetComponent<engine::Text>()->text, "Mind the wind");
  EXPECT_FLOAT_EQ(hudNode->FindDeep("tip")->LocalScale().x, 0.0f) << "unrolls from nothing";
  // The scale reaches 1 within half a second. After 2.4 seconds more the banner has rolled up and
  // its node is gone, not merely hidden.
  backend.RunSeconds(0.5);
  EXPECT_NEAR(hudNode->FindDeep("tip")->LocalScale().x, 1.0f, 1e-3);
  backend.RunSeconds(2.4);
  EXPECT_EQ(Banners("tip"), 0);

  // A task done goes through the tip queue and comes back as a task banner.
  Send(MsgDefine::Msg_TaskComplte, std::any(1));
  // The detour through the queue takes more than the single frame Send gives it. The 120 in the
  // banner is the TaskOneScore set by the constructor.
  backend.RunFrames(3);
  ASSERT_EQ(Banners("complete"), 1);
  EXPECT_EQ(hudNode->FindDeep("complete")->FindDeep("showTxt")->GetComponent<engine::Text>()->text,
            "Require score   :   120");
}

TEST_F(ViewGameTest, TheDrawTimeRingTurnsFromGreenToRedAndNeverEmptiesPastNothing) {
  // The pointer is kept because enabling the ring moves it under uiRoot, where Find would no
  // longer reach it.
  engine::Node* ring = Find("timeCircle");
  ASSERT_TRUE(ring);
  Send(MsgDefine::Msg_EnableCircle, std::any(true));
  ASSERT_TRUE(ring->ActiveSelf());
  EXPECT_EQ(ring->Parent(), uiRoot) << "drawn above the HUD while drawing";
  auto* fill = ring->FindDeep("timeFill")->GetComponent<engine::Image>();
  EXPECT_NEAR(fill->fillAmount, 1.0f, 0.01f);
  EXPECT_NEAR(fill->color.g, 244.0f / 255.0f, 0.01f);
  // The full draw time is 10.75 seconds, so half of it leaves the ring half filled.
  backend.RunSeconds(10.75 / 2);
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
  // 5.375 + 7 = 12.375 seconds is past the end, so the fill has to stop at 0 and the colour at its
  // red end.
  backend.RunSeconds(7.0);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  EXPECT_NEAR(fill->color.r, 246.0f / 255.0f, 0.01f);
  EXPECT_NEAR(fill->color.g, 2.0f / 255.0f, 0.01f);
  // Turning the ring off also hands it back to the HUD, so it is found there the next time.
  Send(MsgDefine::Msg_EnableCircle, std::any(false));
  EXPECT_FALSE(ring->ActiveSelf());
  EXPECT_EQ(ring->Parent(), hudNode);
}

TEST_F(ViewGameTest, ArrowFlyersRiseAndFadeAndTheWindShowsOnlyOnWindyLevels) {
  Send(MsgDefine::Msg_IncreaseArrowNum, std::any(2));
  auto* up = Find("Increase")->GetComponent<engine::RectTransform>();
  EXPECT_TRUE(up->GetNode()->ActiveSelf());
  EXPECT_EQ(TextOf("IncreaseTxt"), "+2");
  // The rise has reached its resting place by now, while the fade needs the 0.6 seconds that
  // follow.
  backend.RunSeconds(0.35);
  EXPECT_NEAR(up->AnchoredPosition().y, -154.0f, 0.5f);
  EXPECT_NEAR(up->AnchoredPosition().x, -374.0f, 0.5f);
  backend.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Alpha("IncreaseTxt"), 0.0f);
  Send(MsgDefine::Msg_DecreaseArrowNum, std::any(1));
  EXPECT_TRUE(Find("Decrease")->ActiveSelf());

  // A WindMax of 0 marks a level without wind. With 4 the sign appears and rounds the wind to one
  // decimal, 2.46 becoming "2.5".
  Round().config.WindMax = 0;
  Send(MsgDefine::Msg_ChangeWind);
  EXPECT_FALSE(Find("WindBg")->ActiveSelf());
  Round().config.WindMax = 4;
  Round().Wind = 2.46f;
  Round().WindDir = 0;
  Send(MsgDefine::Msg_ChangeWind);
  EXPECT_TRUE(Find("WindBg")->ActiveSelf());
  EXPECT_EQ(TextOf("num"), "2.5");
}

TEST_F(ViewGameTest, BackLeavesForTheMapAndTheVideoRewardOpensAboveTheHud) {
  Send(MsgDefine::Msg_VideoSuccess);  // (the reward panel's own component lives in the menus)
  ASSERT_NE(uiRoot->FindDeep("earnPanel"), nullptr);
  // The last child of the canvas is drawn on top, which is why the click on "back" is refused
  // while the card is there.
  EXPECT_EQ(uiRoot->Children().back()->Name(), "earnPanel");
  EXPECT_FALSE(ui.Click("back")) << "the HUD cannot be pressed through the reward card";
  engine::Destroy(uiRoot->FindDeep("earnPanel"));
  backend.Step();
  std::string view;
  // A listener is needed for the message to be delivered at all. It writes to the local view, so
  // it must not be called after this test ends.
  tallowfen::MSGCenter::GetInstance().Register(MsgDefine::Msg_GoTo, this, "goto", [&](const std::any& d) {
    view = std::any_cast<std::string>(d);
  });
  ASSERT_TRUE(ui.Click("back"));
  backend.Step();
  EXPECT_EQ(view, "map");
  EXPECT_EQ(uiRoot->FindDeep("gamePanel"), nullptr);
}

}  // namespace
