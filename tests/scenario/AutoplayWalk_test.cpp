// The built-in player in the whole game, headless: from a fresh install's tutorial through the
// start screen and the map into level 1, won, its win panel against what was saved, and on to
// level 2 by the panel's button; a lost round tried again from the lose panel, and the lose
// panel's way back to the map; a gift advertisement ready when the next level is chosen, which
// sends the player past the map's gift box first.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/MsgDefine.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Text.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "menus/ViewBigMap.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "scene/SceneGame.h"
#include "screens/LoadingManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::GameConfig;
using tallowfen::MsgDefine;
using tallowfen::SceneGame;
using tallowfen::UserData;

struct Autoplayed {
  Autoplayed(const fs::path& data, const char* host, bool pastTutorial)
      : runtime(Options(data)), backend(runtime), ui(backend), watch(runtime, engine::MessageTrace::Event::Published) {
    tallowfen::ViewBigMap::MapId = 0;
    tallowfen::ViewBigMap::enterMode = 1;
    tallowfen::ViewBigMap::gift = 0;
    tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make(host));
    if (pastTutorial) runtime.Prefs().SetInt(tallowfen::PrefKeys::PlayerGuide, 1);
    tallowfen::GameStartOptions start;
    start.autoplay = 1.0f;
    start.report = [this](const std::string& line) { lines.push_back(line); };
    tallowfen::InstallGame(start);
  }
  static engine::RuntimeOptions Options(const fs::path& data) {
    engine::RuntimeOptions o;
    o.seed = 5;
    o.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = data;
    return o;
  }

  SceneGame& Scene() const { return *SceneGame::Current(); }
  GameConfig& Round() const { return GameConfig::GetInstance(); }
  static std::string View() {
    const tallowfen::LoadingManager* loader = tallowfen::LoadingManager::FindInstance();
    return loader ? loader->curView : "";
  }
  bool Until(const std::function<bool()>& condition, double seconds) {
    return backend.RunUntil(condition, static_cast<int>(seconds * 60));
  }
  // The shooting view of that level is up, past its stage card (the tutorial round is not one).
  bool InRound(int level) const {
    const SceneGame* s = SceneGame::Current();
    return s && s->isInitedGame && s->ruchang && !Up(s->loadingPanel) && s->gamePanel &&
           s->gamePanel->Name() == "gamePanel" && Round().config.id == level;
  }
  static bool Up(const engine::Handle<engine::Node>& node) { return node && node->ActiveInHierarchy(); }
  std::string TextIn(const engine::Handle<engine::Node>& panel, const char* name) const {
    engine::Node* n = panel ? panel->FindDeep(name) : nullptr;
    return n ? n->GetComponent<engine::Text>()->text : "<no " + std::string(name) + ">";
  }
  bool ShownIn(const engine::Handle<engine::Node>& panel, const char* name) const {
    engine::Node* n = panel ? panel->FindDeep(name) : nullptr;
    return n && n->ActiveInHierarchy();
  }
  // The views asked for, in order.
  std::vector<std::string> GoTos() const {
    std::vector<std::string> views;
    for (const auto& e : watch.Entries())
      if (e.name == MsgDefine::Msg_GoTo)
        if (const auto* v = std::any_cast<std::string>(&e.payload)) views.push_back(*v);
    return views;
  }
  int Lines(const std::string& prefix) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::headless::UiDriver ui;
  engine::headless::MessageWatch watch;
  std::vector<std::string> lines;
};

TEST(AutoplayWalk, AFreshInstallIsPlayedFromTheTutorialThroughTheScreensToLevelOnesWinAndOnToLevelTwo) {
  test::TempDir dir;
  Autoplayed game(dir.Path(), "none", false);
  ASSERT_TRUE(game.Until([&] { return game.InRound(1); }, 180)) << "view " << game.View();
  EXPECT_EQ(game.runtime.Prefs().GetInt(tallowfen::PrefKeys::PlayerGuide, 0), 1) << "the tutorial was finished";
  EXPECT_GE(game.Lines("shot 1: tutorial, "), 1);
  EXPECT_EQ(game.Lines("shot 2: tutorial, "), 1);
  // The tutorial round, then the start screen it ends on, the map from its Play button and the
  // level from the board.
  EXPECT_EQ(game.GoTos(), (std::vector<std::string>{"game", "start", "map", "game"}));
  EXPECT_EQ(game.watch.Count(MsgDefine::Msg_ClickStageButton), 1);
  const int coinsBefore = UserData::GetInstance().GetCoin();

  SceneGame& scene = game.Scene();
  ASSERT_TRUE(game.Until([&] { return Autoplayed::Up(scene.winPanel); }, 120));
  game.backend.RunSeconds(0.7);  // the card has dropped in
  const tallowfen::LevelData saved = UserData::GetInstance().GetLevelInfo(1, 1);
  GameConfig& round = game.Round();
  ASSERT_GE(saved.Star, 1) << "a won level keeps at least its first star";
  EXPECT_EQ(game.TextIn(scene.winPanel, "Score"), "Score:" + std::to_string(saved.Score));
  EXPECT_EQ(game.TextIn(scene.winPanel, "Coin"), "Bonus:+" + std::to_string(round.Coin));
  EXPECT_GT(round.Coin, 0);
  EXPECT_EQ(UserData::GetInstance().GetCoin(), coinsBefore + round.Coin) << "the bonus is in the purse";
  EXPECT_EQ(game.ShownIn(scene.winPanel, "star2"), saved.Star >= 1);
  EXPECT_EQ(game.ShownIn(scene.winPanel, "star1"), saved.Star >= 2);
  EXPECT_EQ(game.ShownIn(scene.winPanel, "star3"), saved.Star >= 3);
  EXPECT_EQ(game.ShownIn(scene.winPanel, "metal"), saved.Metal);
  // The tasks ticked are the round's (the record keeps their stars).
  EXPECT_TRUE(game.ShownIn(scene.winPanel, "gou1"));
  EXPECT_EQ(game.ShownIn(scene.winPanel, "gou2"), round.CurData.TwoComplete);
  EXPECT_EQ(game.ShownIn(scene.winPanel, "gou3"), round.CurData.ThreeComplete);
  EXPECT_EQ(saved.Star, round.CurData.Star);
  EXPECT_EQ(game.lines.back(), "round 1: level 1 won, score " + std::to_string(saved.Score) + ", stars " +
                                   std::to_string(saved.Star) + ", coins " + std::to_string(round.Coin));
  EXPECT_TRUE(UserData::GetInstance().IsLevelUnlock(1, 2));
  EXPECT_TRUE(game.ShownIn(scene.winPanel, "Next"));

  // The panel's next-level button, pressed by the player, builds level 2 with no map between.
  ASSERT_TRUE(game.Until([&] { return game.InRound(2); }, 30));
  EXPECT_EQ(game.GoTos().back(), "game");
  EXPECT_EQ(game.GoTos().size(), 5u);
  EXPECT_EQ(UserData::GetInstance().GetLevelInfo(1, 2).id, 2);
}

TEST(AutoplayWalk, ALostRoundIsTriedAgainFromTheLosePanelWhoseMapButtonLeadsBackToTheBoard) {
  test::TempDir dir;
  Autoplayed game(dir.Path(), "none", true);
  ASSERT_TRUE(game.Until([&] { return game.InRound(1); }, 60));
  GameConfig& round = game.Round();
  // However well the player shoots, this round's first task is out of reach.
  round.config.TaskOneScore = 100000;
  SceneGame& scene = game.Scene();
  ASSERT_TRUE(game.Until([&] { return Autoplayed::Up(scene.losePanel); }, 120));
  EXPECT_EQ(game.lines.back().rfind("round 1: level 1 lost, score ", 0), 0u) << game.lines.back();
  EXPECT_EQ(UserData::GetInstance().GetLevelInfo(1, 1).Star, 0);
  EXPECT_FALSE(UserData::GetInstance().IsLevelUnlock(1, 2));

  // Retry: the stage card comes again, and after it the round with all its shots.
  const int retries = game.watch.Count(MsgDefine::Msg_Retry);
  ASSERT_TRUE(game.Until([&] { return Autoplayed::Up(scene.stageInfoPanel); }, 10));
  EXPECT_EQ(game.watch.Count(MsgDefine::Msg_Retry), retries + 1);
  ASSERT_TRUE(game.Until([&] { return game.InRound(1) && !scene.stageInfoPanel; }, 10));
  EXPECT_FALSE(scene.losePanel);
  EXPECT_EQ(round.HitNum, round.config.HitChance);
  EXPECT_EQ(round.TotalBull, 0);

  // Lost again; this time the player leaves for the map.
  ASSERT_TRUE(game.Until([&] { return Autoplayed::Up(scene.losePanel); }, 120));
  EXPECT_EQ(game.lines.back().rfind("round 2: level 1 lost, ", 0), 0u) << game.lines.back();
  engine::Destroy(game.runtime.GetScene().Find("AutoPlayer"));
  game.backend.RunSeconds(0.8);
  ASSERT_TRUE(game.ui.Click("menu"));
  ASSERT_TRUE(game.Until([&] { return Autoplayed::View() == "map" && game.ui.Find("level1") != nullptr; }, 10));
  EXPECT_FALSE(scene.isInitedGame);
  EXPECT_EQ(tallowfen::ViewBigMap::enterMode, 2) << "back on the board it left from";
  EXPECT_FALSE(UserData::GetInstance().IsLevelUnlock(1, 2));
}

// The host has a gift advertisement ready: the level chosen on the board and the next level
// chosen on the win panel both pass the gift box first, the second through the map's flag,
// which the round's build lowers again.
TEST(AutoplayWalk, WithAGiftAdvertReadyTheNextLevelGoesThroughTheMapsGiftBox) {
  test::TempDir dir;
  Autoplayed game(dir.Path(), "sim", true);
  SceneGame* scene = nullptr;
  ASSERT_TRUE(game.Until(
      [&] {
        scene = SceneGame::Current();
        return scene && Autoplayed::Up(scene->winPanel) && game.Round().config.id == 1;
      },
      180));
  EXPECT_EQ(tallowfen::ViewBigMap::gift, 0);
  const int gifts = game.watch.Count(MsgDefine::Msg_StartGame);
  EXPECT_EQ(gifts, 1) << "the gift box before level 1, closed";

  ASSERT_TRUE(game.Until([&] { return Autoplayed::View() == "map"; }, 30));
  EXPECT_EQ(tallowfen::ViewBigMap::gift, 1) << "the win panel asked the map for the gift box";
  EXPECT_EQ(game.Round().config.id, 2) << "the next level is already chosen";
  ASSERT_TRUE(game.Until([&] { return game.runtime.GetScene().Find("giftPanel") != nullptr; }, 10));
  ASSERT_TRUE(game.Until([&] { return game.InRound(2); }, 60));
  EXPECT_EQ(tallowfen::ViewBigMap::gift, 0) << "lowered when the round was built";
  EXPECT_EQ(game.watch.Count(MsgDefine::Msg_StartGame), gifts + 1);
  EXPECT_EQ(game.watch.Count(MsgDefine::Msg_ClickStageButton), 1) << "level 2 came from the win panel, not the board";
}

}  // namespace
