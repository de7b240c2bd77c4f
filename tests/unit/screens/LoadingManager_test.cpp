#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "screens/LoadingManager.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "gameplay/GameConfig.h"

namespace {

using test::LoadingTest;
using tallowfen::GameConfig;

struct Leg {
  const char* view;
  int frames;    // cached or empty paths cost 1 frame, fresh ones 2, and 1 more to finish
  double pause;  // 0.1 s, plus 1.8 to or from the game, 1.5 into the shop, 1.0 out of the map
  const char* lastView;
};

TEST_F(LoadingTest, EachViewChangeLoadsOneResourcePerFrameAndPausesByTheViewsInvolved) {
  const Leg legs[] = {
      {"shop", 2 * 20 + 1, 1.6, "start"},            // all fresh
      {"map", 16 + 2 * 9 + 1, 0.1, "shop"},          // the equipment is cached
      {"game", 18 + 2 * 32 + 1, 1.9, "map"},         // scenery "scene-1" and arrow_1 cached, target fresh
      {"map", 25 + 1, 1.9, "game"},                  // everything cached
      {"start", 8 + 1, 1.1, "map"},
      {"pvp", 17 + 2 * 4 + 1, 0.1, "start"},         // "gamePanelPVP" came with the game view
      {"game", 50 + 1, 1.9, "pvp"},                  // a PVP round: scenery and target cached too
      {"pvp", 21 + 1, 1.9, "game"},
  };

  // The first request also waits a frame for the resource loader to start.
  test::LoadTiming first = Launch();
  EXPECT_EQ(first.frames, 2 * 8 + 1 + 1);
  EXPECT_NEAR(first.pause, 0.1, kDt + 1e-9);
  EXPECT_EQ(loader.lastView, "loading");

  for (const Leg& leg : legs) {
    SCOPED_TRACE(std::string(leg.lastView) + " -> " + leg.view);
    if (std::string(leg.view) == "game" && std::string(leg.lastView) == "pvp")
      GameConfig::GetInstance().SelectCJ = "prefab/cj/scene_pvp";
    const auto cachedBefore = loader.loadedRes.size();
    test::LoadTiming t = Go(leg.view);
    EXPECT_EQ(t.frames, leg.frames);
    EXPECT_NEAR(t.pause, leg.pause, kDt + 1e-9);
    EXPECT_EQ(loader.curView, leg.view);
    EXPECT_EQ(loader.lastView, leg.lastView);
    EXPECT_EQ(loader.nextView, "");
    EXPECT_GE(loader.loadedRes.size(), cachedBefore);  // the cache never shrinks
    loader.UnLoadLastViewRes();
    EXPECT_GE(loader.loadedRes.size(), cachedBefore);
  }
  backend.Step();  // the centre delivers the last one
  EXPECT_EQ(loadDoneDelivered, 1 + static_cast<int>(std::size(legs)));
}

TEST_F(LoadingTest, TheOldViewStaysCurrentWhileTheNextOneLoads) {
  Launch();
  loader.StartLoad("map");
  backend.RunFrames(10);
  EXPECT_EQ(loader.curView, "start");
  EXPECT_EQ(loader.nextView, "map");
  EXPECT_TRUE(loader.startLoad);
  EXPECT_EQ(loader.resNum, 25);
  EXPECT_GE(loader.loadIndex, 1);
  // A fresh resource is in flight or just stored; either way its path is the one named.
  EXPECT_EQ(loader.loadName, loader.loadData["map"][static_cast<std::size_t>(loader.loadIndex)]);
}

TEST_F(LoadingTest, TheRoundPathsComeFromTheRoundAndThePlayersArrow) {
  Launch();
  auto& round = GameConfig::GetInstance();
  round.SelectCJ = "prefab/cj/scene-2";
  round.JianBa = "prefab/jianba/jianba_guding_2";
  tallowfen::UserData::GetInstance().userData.EquipArrow = 3;

  // The equipment (with arrow_3) comes first in the list, so only the scenery and target are
  // fresh among the three.
  test::LoadTiming t = Go("game");
  EXPECT_EQ(t.frames, 1 + 2 * (16 + 31 + 2) + 1);
  for (const char* path : {"prefab/cj/scene-2", "prefab/arrow/arrow_3", "prefab/jianba/jianba_guding_2"}) {
    ASSERT_TRUE(loader.GetObject(path)) << path;
    EXPECT_EQ(loader.GetObject(path)->AsTemplate()->Root().name, std::filesystem::path(path).filename().string());
  }
  EXPECT_EQ(loader.GetLoadresNum("game"), 50);
}

TEST_F(LoadingTest, AnEmptyTargetPathIsSkippedInOneFrameAndNotCached) {
  Launch();
  Go("map");
  GameConfig::GetInstance().JianBa = "";  // animal targets: they are among the fixed paths
  test::LoadTiming t = Go("game");
  // Cached: the equipment, scene-1, arrow_1; empty: the target; fresh: the rest of the list.
  EXPECT_EQ(t.frames, 18 + 1 + 2 * 31 + 1);
  EXPECT_EQ(loader.loadedRes.count(""), 0u);
  EXPECT_EQ(loader.GetObject(""), nullptr);
  EXPECT_EQ(loader.curView, "game");
}

TEST_F(LoadingTest, GetObjectGivesTheSameTemplateEveryTimeAndNothingForUnloadedPaths) {
  EXPECT_EQ(loader.GetObject("prefab/ui/startPanel"), nullptr);  // not loaded yet
  Launch();
  const engine::ResourcePtr panel = loader.GetObject("prefab/ui/startPanel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->AsTemplate()->Root().name, "startPanel");
  EXPECT_EQ(loader.GetObject("prefab/ui/winPanel"), nullptr);  // belongs to a view not visited
  Go("map");
  Go("start");
  EXPECT_EQ(loader.GetObject("prefab/ui/startPanel"), panel);
}

class LoadingMissingTest : public LoadingTest {
 protected:
  LoadingMissingTest() : LoadingTest({"prefab/ui/shopeffect"}) {}
  engine::LogCapture log;
};

TEST_F(LoadingMissingTest, AMissingTemplateIsCachedAsAbsentAndNotTriedAgain) {
  Launch();
  test::LoadTiming first = Go("shop");
  EXPECT_EQ(first.frames, 2 * 20 + 1);  // it was asked for once, like the others
  ASSERT_EQ(loader.loadedRes.count("prefab/ui/shopeffect"), 1u);
  EXPECT_EQ(loader.GetObject("prefab/ui/shopeffect"), nullptr);
  EXPECT_TRUE(loader.GetObject("prefab/ui/shopPanel"));
  EXPECT_EQ(log.Count("prefab/ui/shopeffect"), 1);

  Go("start");
  test::LoadTiming again = Go("shop");
  EXPECT_EQ(again.frames, 20 + 1);
  EXPECT_EQ(log.Count("prefab/ui/shopeffect"), 1);
  EXPECT_EQ(loader.curView, "shop");  // the view still comes up
}

TEST_F(LoadingTest, ANewRequestAbandonsTheLoadInProgress) {
  Launch();
  loader.StartLoad("shop");
  backend.RunFrames(7);
  loader.StartLoad("map");
  test::LoadTiming t = WaitForLoad("map", backend.Frame());
  EXPECT_EQ(loader.curView, "map");
  EXPECT_EQ(loader.lastView, "start");  // the shop never came up
  EXPECT_NEAR(t.pause, 0.1, kDt + 1e-9);
  backend.RunSeconds(3.0);
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_LoadDone), 2);  // the launch and the map
  for (const auto& p : loader.loadData["map"]) EXPECT_TRUE(loader.GetObject(p)) << p;
}

TEST_F(LoadingTest, AnUnknownViewIsRefusedAndTheCurrentViewStays) {
  Launch();
  engine::LogCapture log;
  loader.StartLoad("settings");
  backend.RunSeconds(3.0);
  EXPECT_TRUE(log.Contains("settings"));
  EXPECT_FALSE(loader.startLoad);
  EXPECT_EQ(loader.nextView, "");
  EXPECT_EQ(loader.curView, "start");
  EXPECT_EQ(loader.GetLoadresNum("settings"), 0);
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_LoadDone), 1);
}

}  // namespace
