// The panels of a single-player round in the real game scene, headless and frame by frame, worked
// by clicks the way a player works them: pause and the back key, the win panel's figures against
// what was saved and its next level, and the revive offer with the simulated host's video watched
// to the end or closed before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Text.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "platform/SimHost.h"
#include "scene/SceneGame.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::GameConfig;
using tallowfen::MsgDefine;
using tallowfen::SceneGame;

struct Round {
  Round(const fs::path& data, int level, const char* host) : runtime(Options(data)), backend(runtime), ui(backend) {
    tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make(host));
    runtime.Prefs().SetInt("PlayerGuide", 1);
    tallowfen::GameStartOptions options;
    options.level = level;
    tallowfen::InstallGame(options);
  }
  static engine::RuntimeOptions Options(const fs::path& data) {
    engine::RuntimeOptions o;
    o.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = data;
    return o;
  }
  SceneGame& Scene() const { return *SceneGame::Current(); }
  bool Until(const std::function<bool()>& condition, int maxFrames = 1200) {
    return backend.RunUntil(condition, maxFrames);
  }
  bool UntilRound(int level) {
    return Until([level] {
      const SceneGame* s = SceneGame::Current();
      return s && s->ruchang && GameConfig::GetInstance().config.id == level;
    });
  }
  // The shooting view is up and the player may aim: what the scene sends between shots.
  void Aiming() {
    tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBlank, std::any(true));
    backend.RunFrames(2);
  }
  // The arrows run out with shots to spare: the revive offer opens, and its video is tapped.
  bool TapReviveVideo() {
    GameConfig& round = GameConfig::GetInstance();
    round.ArrowNum = 0;
    round.HitNum = 2;
    Scene().ShowVideo();
    backend.RunSeconds(0.7);
    return ui.Click("video");
  }
  void Back() {
    backend.RunSeconds(0.6);
    backend.PressKey(engine::Key::Escape);
    backend.RunFrames(2);
  }
  std::string TextIn(const engine::Handle<engine::Node>& panel, const char* name) const {
    engine::Node* n = panel ? panel->FindDeep(name) : nullptr;
    return n ? n->GetComponent<engine::Text>()->text : "";
  }
  bool ShownIn(const engine::Handle<engine::Node>& panel, const char* name) const {
    engine::Node* n = panel ? panel->FindDeep(name) : nullptr;
    return n && n->ActiveInHierarchy();
  }

  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::headless::UiDriver ui;
};

TEST(RoundPanels, PauseAndBackResumeThenAWonRoundShowsWhatWasSavedAndNextOpensTheNextLevel) {
  test::TempDir dir;
  Round game(dir.Path(), 3, "none");
  ASSERT_TRUE(game.UntilRound(3));
  game.Aiming();
  SceneGame& scene = game.Scene();

  // Pause, then the back key closes the pause panel (the topmost) and the round goes on.
  ASSERT_TRUE(game.ui.Click("pause"));
  game.backend.RunSeconds(0.7);
  ASSERT_TRUE(scene.pausePanel);
  EXPECT_TRUE(game.ShownIn(scene.pausePanel, "task1"));
  game.Back();
  game.backend.RunSeconds(0.4);
  EXPECT_FALSE(scene.pausePanel);
  EXPECT_TRUE(scene.gamePanel);
  // While the player draws the pause button does nothing, nor does the back key.
  tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::Msg_EnableBlank, std::any(false));
  game.backend.Step();
  game.ui.Click("pause");
  game.Back();
  game.backend.RunSeconds(0.5);
  EXPECT_FALSE(scene.pausePanel);

  // The round is won with two tasks done: the scene works out the result and opens the panel.
  GameConfig& round = GameConfig::GetInstance();
  round.TotalBull = round.config.TaskOneScore + 3;
  round.ArrowNum = 1;
  round.CurData.OneComplete = true;
  round.CurData.TwoComplete = true;
  const int coinsBefore = tallowfen::UserData::GetInstance().GetCoin();
  scene.ShowWinPanel();
  game.backend.RunSeconds(0.8);
  ASSERT_TRUE(scene.winPanel);
  const auto saved = tallowfen::UserData::GetInstance().GetLevelInfo(1, 3);
  EXPECT_EQ(game.TextIn(scene.winPanel, "Score"), "Score:" + std::to_string(saved.Score));
  EXPECT_EQ(game.TextIn(scene.winPanel, "Coin"), "Bonus:+" + std::to_string(round.Coin));
  EXPECT_EQ(tallowfen::UserData::GetInstance().GetCoin(), coinsBefore + round.Coin);
  EXPECT_EQ(game.ShownIn(scene.winPanel, "star2"), saved.Star >= 1);
  EXPECT_EQ(game.ShownIn(scene.winPanel, "star1"), saved.Star >= 2);
  EXPECT_EQ(game.ShownIn(scene.winPanel, "star3"), saved.Star >= 3);
  EXPECT_EQ(game.ShownIn(scene.winPanel, "metal"), saved.Metal);
  EXPECT_GE(saved.Star, 1);
  EXPECT_TRUE(tallowfen::UserData::GetInstance().IsLevelUnlock(1, 4)) << "the win opened the next level";

  ASSERT_TRUE(game.ui.Click("Next"));
  EXPECT_EQ(GameConfig::GetInstance().config.id, 4);
  // The view change takes the panel with the old round and builds the next level's.
  ASSERT_TRUE(game.Until([] {
    const SceneGame* s = SceneGame::Current();
    return s && !s->winPanel && s->isInitedGame && s->gamePanel && s->gamePanel->ActiveSelf();
  }));
  EXPECT_EQ(GameConfig::GetInstance().config.id, 4);
}

TEST(RoundPanels, ReviveWithTheSimulatedVideoGivesOneArrowAndAClosedVideoTheLosePanel) {
  test::TempDir dir;
  Round game(dir.Path(), 3, "sim");
  ASSERT_TRUE(game.UntilRound(3));
  game.Aiming();
  SceneGame& scene = game.Scene();
  GameConfig& round = GameConfig::GetInstance();

  ASSERT_TRUE(game.TapReviveVideo());
  ASSERT_TRUE(game.Until([&] { return game.runtime.GetScene().Find("earnPanel") != nullptr; }, 60 * 6))
      << "the video's reward";
  game.backend.RunSeconds(0.7);
  ASSERT_TRUE(game.ui.Click("ok"));
  EXPECT_EQ(round.ArrowNum, 1);
  game.backend.RunSeconds(0.8);
  EXPECT_EQ(game.runtime.GetScene().Find("earnPanel"), nullptr);
  EXPECT_FALSE(scene.losePanel);

  // The next video is closed before its end: the lose panel comes instead of a stuck round.
  auto* sim = dynamic_cast<tallowfen::SimHost*>(&tallowfen::SDKManager::Host());
  ASSERT_NE(sim, nullptr);
  sim->SetVideosRewarded(false);
  ASSERT_TRUE(game.TapReviveVideo());
  ASSERT_TRUE(game.Until([&] { return static_cast<bool>(scene.losePanel); }, 60 * 6));
  game.backend.RunSeconds(0.7);
  EXPECT_EQ(game.runtime.GetScene().Find("earnPanel"), nullptr);

  // Retry rebuilds the round with the level's arrows.
  ASSERT_TRUE(game.ui.Click("retry"));
  ASSERT_TRUE(game.Until([&] { return !scene.losePanel && round.ArrowNum > 0; }));
}

// A host that ends the video at once (before the card has flown out, or within a frame of the
// tap): a closed video still brings the lose panel, a watched one the reward, and the revive
// offer goes either way.
struct QuickVideo {
  const char* name;
  double seconds;
  bool rewarded;
};

class ReviveQuickVideo : public ::testing::TestWithParam<QuickVideo> {};

TEST_P(ReviveQuickVideo, AVideoEndedBeforeTheOfferHasGoneStillEndsTheRound) {
  const QuickVideo c = GetParam();
  test::TempDir dir;
  Round game(dir.Path(), 3, "sim");
  auto sim = std::make_unique<tallowfen::SimHost>(c.seconds);
  sim->SetVideosRewarded(c.rewarded);
  tallowfen::SDKManager::SetHost(std::move(sim));
  ASSERT_TRUE(game.UntilRound(3));
  game.Aiming();
  SceneGame& scene = game.Scene();
  ASSERT_TRUE(game.TapReviveVideo());
  game.backend.RunSeconds(1.5);
  EXPECT_EQ(game.runtime.GetScene().Find("revivePanel"), nullptr) << "the offer is gone";
  if (c.rewarded) {
    EXPECT_NE(game.runtime.GetScene().Find("earnPanel"), nullptr) << "the reward";
    EXPECT_FALSE(scene.losePanel);
  } else {
    EXPECT_TRUE(scene.losePanel) << "a closed video ends the round";
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, ReviveQuickVideo,
                         ::testing::Values(QuickVideo{"ClosedWithinAFrame", 0.01, false}, QuickVideo{"ClosedIn0_2s", 0.2, false},
                                           QuickVideo{"WatchedIn0_2s", 0.2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
