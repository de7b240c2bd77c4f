// A player's way through the screens before a round, headless and by clicks: the start screen,
// the chapter pages, a chapter's level board, the stage card and into the round; the back key on
// every screen; and a chapter that opens once the stars of the one before are in.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Text.h"
#include "game/AutoMenus.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "menus/ViewBigMap.h"
#include "platform/SDKManager.h"
#include "platform/SimHost.h"
#include "scene/SceneGame.h"
#include "screens/LoadingManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::GameConfig;
using tallowfen::SceneGame;
using tallowfen::UserData;

// Daily sign-in panels opened over the start screen so far.
int DailyPanels() {
  SceneGame* scene = SceneGame::Current();
  engine::Node* ui = scene ? scene->UIRoot.Get() : nullptr;
  int n = 0;
  if (ui)
    for (engine::Node* child : ui->Children()) n += child->Name() == "dailyPanel" && !child->IsDestroyRequested();
  return n;
}

class MapWalk : public ::testing::Test {
 protected:
  MapWalk() {
    tallowfen::ViewBigMap::MapId = 0;
    tallowfen::ViewBigMap::enterMode = 1;
    tallowfen::ViewBigMap::gift = 0;
    // A player who has been through the first-play tutorial.
    runtime.Prefs().SetInt("PlayerGuide", 1);
    tallowfen::SDKManager::SetHost(std::make_unique<tallowfen::SimHost>());
    tallowfen::InstallGame();
  }

  static engine::RuntimeOptions Options(const test::TempDir& dir) {
    engine::RuntimeOptions o;
    o.seed = 7;
    o.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = dir.Path() / "data";
    o.configDir = dir.Path() / "config";
    return o;
  }

  static std::string View() {
    const tallowfen::LoadingManager* loader = tallowfen::LoadingManager::FindInstance();
    return loader ? loader->curView : "";
  }
  // The named widget is up and no loading screen covers it.
  bool Ready(const char* name) {
    SceneGame* scene = SceneGame::Current();
    engine::Node* loading = scene ? scene->loadingPanel.Get() : nullptr;
    return ui.Find(name) && !(loading && loading->ActiveInHierarchy());
  }
  void WaitFor(const char* name) {
    ASSERT_TRUE(backend.RunUntil([&] { return Ready(name); }, 60 * 8)) << "waiting for " << name << " on " << View();
    backend.RunSeconds(0.8);  // what slides in settles
  }
  // The start screen, once today's sign-in offered right after launch has been taken.
  void ReachStartScreen() {
    WaitFor("start");
    if (DailyPanels() > 0) {
      ASSERT_TRUE(ui.Click("ok"));
      backend.RunSeconds(0.8);
    }
  }
  void ClickWhenUp(const char* name) {
    WaitFor(name);
    ASSERT_TRUE(ui.Click(name)) << name;
    backend.RunFrames(2);
  }
  void PressBack() {
    backend.RunSeconds(0.6);
    backend.PressKey(engine::Key::Escape);
    backend.RunFrames(3);
  }
  std::string TextOf(const char* name) {
    engine::Node* n = ui.Find(name);
    return n ? n->GetComponent<engine::Text>()->text : "<no " + std::string(name) + ">";
  }

  test::TempDir dir;
  engine::Runtime runtime{Options(dir)};
  engine::headless::HeadlessBackend backend{runtime};
  engine::headless::UiDriver ui{backend};
  engine::headless::MessageWatch published{runtime, engine::MessageTrace::Event::Published};
};

TEST_F(MapWalk, AFreshPlayerGoesFromTheStartScreenIntoLevelOne) {
  ReachStartScreen();
  ClickWhenUp("start");
  ClickWhenUp("map1");
  WaitFor("level1");
  EXPECT_EQ(View(), "map");
  EXPECT_EQ(TextOf("MapName"), tallowfen::GameData::GetInstance().chapterData[1].Name);

  // A closed level's button does nothing.
  published.Take();
  ASSERT_TRUE(ui.Click("level2"));
  backend.RunSeconds(1.0);
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_ClickStageButton), 0);
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_GoTo), 0);
  EXPECT_EQ(View(), "map");

  // The sim host has a gift advertisement ready: the gift box comes first, and the round only
  // once it is closed.
  ASSERT_TRUE(ui.Click("level1"));
  WaitFor("Get");
  backend.RunSeconds(1.0);
  EXPECT_EQ(View(), "map");
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_GoTo), 0);
  ASSERT_TRUE(ui.Click("close"));
  WaitFor("ok");
  EXPECT_EQ(View(), "game");
  EXPECT_EQ(GameConfig::GetInstance().LevelId, 1);
  EXPECT_EQ(TextOf("level"), "STAGE 1");
  EXPECT_EQ(TextOf("BestScore"), "Record:0");
  SceneGame* scene = SceneGame::Current();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->isInitedGame);

  // The back key leaves the card alone; its button lets the round begin.
  PressBack();
  EXPECT_TRUE(scene->stageInfoPanel.Get() != nullptr);
  published.Take();
  ASSERT_TRUE(ui.Click("ok"));
  backend.RunSeconds(0.5);
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_StartAnim), 1);
  EXPECT_EQ(scene->stageInfoPanel.Get(), nullptr);
}

TEST_F(MapWalk, EscapeClosesTheTopmostScreenDownToTheQuitPrompt) {
  WaitFor("start");
  EXPECT_EQ(DailyPanels(), 1) << "right after launch, today's sign-in is offered";
  ReachStartScreen();
  EXPECT_EQ(DailyPanels(), 0);
  ClickWhenUp("start");
  ClickWhenUp("map1");
  WaitFor("level1");

  PressBack();  // the board goes back to the chapter pages
  WaitFor("map1");
  EXPECT_EQ(View(), "map");
  EXPECT_EQ(ui.Find("level1"), nullptr);

  PressBack();  // the pages go back to the start screen
  WaitFor("start");
  EXPECT_EQ(View(), "start");
  EXPECT_EQ(DailyPanels(), 0) << "coming back to the start screen offers nothing by itself";

  engine::LogCapture log;
  PressBack();  // nothing above the start screen: the quit prompt
  bool asked = false;
  for (const auto& line : log.Lines()) asked = asked || line.find("openQuitAlert") != std::string::npos;
  EXPECT_TRUE(asked);
  EXPECT_EQ(View(), "start");
}

TEST_F(MapWalk, ChapterTwoOpensWhenItsStarsAreReached) {
  ReachStartScreen();
  UserData& user = UserData::GetInstance();
  const int needed = tallowfen::GameData::GetInstance().chapterData[2].UnlockStarNum;
  // Chapter 1 played up to level 30 with three stars short of the mark.
  int stars = 0;
  for (int id = 1; id < 30; ++id) {
    user.UnlockLevel(1, id);
    const bool bonus = id % 5 == 0;
    const int s = bonus ? 0 : std::min(3, std::max(0, needed - 3 - stars));
    user.ChangeLevelInfo(1, id, 50, s, false);
    stars += s;
  }
  user.UnlockLevel(1, 30);
  ASSERT_EQ(user.GetChapterStar(1), needed - 3);

  ClickWhenUp("start");
  WaitFor("map1");
  ASSERT_TRUE(ui.Click("right"));
  WaitFor("map2");
  EXPECT_TRUE(ui.Find("Lock") != nullptr) << "still locked";
  EXPECT_EQ(TextOf("UnlockText"), std::to_string(needed) + " stars to unlock");
  ASSERT_TRUE(ui.Click("map2"));
  backend.RunSeconds(0.5);
  EXPECT_EQ(ui.Find("level1"), nullptr);

  // Level 30 is played from its button and won with every task: the result opens chapter 2.
  ASSERT_TRUE(ui.Click("left"));
  ClickWhenUp("map1");
  ClickWhenUp("level30");
  ClickWhenUp("close");  // the gift box before the level
  WaitFor("ok");
  GameConfig& round = GameConfig::GetInstance();
  ASSERT_EQ(round.config.id, 30);
  round.CurData.OneComplete = round.CurData.TwoComplete = round.CurData.ThreeComplete = true;
  round.TotalBull = round.config.MetalScore;
  round.CalResult();
  EXPECT_TRUE(user.IsChapterUnlock(2));

  // Back on the map (as the win panel's map button goes): the board of chapter 1, then the pages.
  tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("map")));
  WaitFor("level30");
  EXPECT_EQ(View(), "map");
  PressBack();
  WaitFor("right");
  ASSERT_TRUE(ui.Click("right"));
  WaitFor("map2");
  EXPECT_EQ(ui.Find("Lock"), nullptr);
  EXPECT_EQ(TextOf("LevelText"), "1/30");
  ASSERT_TRUE(ui.Click("map2"));
  WaitFor("level1");
  EXPECT_EQ(TextOf("level1/LevelTxt"), std::to_string(tallowfen::GameData::GetInstance().GetLevelInfo(2, 31).Level));
  published.Take();
  ASSERT_TRUE(ui.Click("level1"));
  backend.RunFrames(3);
  EXPECT_EQ(round.LevelId, 31);
}

// The built-in player's screen walk, looking once a frame as the autoplay does.
struct MenuWalker : engine::Component {
  tallowfen::AutoMenus menus;
  int level = 1;
  void Update() override {
    if (const tallowfen::RoundWatch* watch = tallowfen::RoundWatch::Current())
      menus.Step(*watch, level, engine::Runtime::Current().GetTime().UnscaledDeltaTime());
  }
};

TEST_F(MapWalk, TheBuiltInPlayerWalksTheScreensIntoTheLevelItMeans) {
  auto* walker = engine::Node::Create("walker")->AddComponent<MenuWalker>();
  ASSERT_TRUE(backend.RunUntil([] { return GameConfig::GetInstance().LevelId == 1 && View() == "game"; }, 60 * 20));
  ASSERT_TRUE(backend.RunUntil([] { SceneGame* s = SceneGame::Current(); return s && s->isInitedGame && !s->stageInfoPanel.Get(); },
                               60 * 10))
      << "the stage card is answered";
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_StartAnim), 1);
  // Today's sign-in, Start, chapter 1's picture, level 1, the gift box's close, the card.
  EXPECT_EQ(walker->menus.Presses(), 6);

  // Another chapter: back to the map, where the board of chapter 1 is open, and on to level 31.
  UserData::GetInstance().UnlockChapter(2);
  walker->level = 31;
  tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("map")));
  ASSERT_TRUE(backend.RunUntil([] { return GameConfig::GetInstance().LevelId == 31 && View() == "game"; }, 60 * 30));
  // Back to the pages, the right arrow, chapter 2's picture, level 31, the gift box's close.
  EXPECT_EQ(walker->menus.Presses(), 11);
}

}  // namespace
