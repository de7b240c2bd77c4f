// When the rating prompt comes before the win panel, in the real game scene: a round's last
// "Msg_Ready" with the round won (or lost) under every state of the stored "rate" and "winfive"
// and of the run's win counter, on ordinary and bonus levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/UiDriver.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "scene/SceneGame.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::GameConfig;
using tallowfen::SceneGame;
using tallowfen::SDKManager;

struct Case {
  int level;
  int rate, winfive;  // stored before the round
  int winsBefore;     // wins counted in this run so far
  bool won;
  bool prompt;        // the rating prompt instead of the win panel
  int winsAfter;
  int winfiveAfter;
};

struct RoundEnd {
  RoundEnd(const fs::path& data, int level) : runtime(Options(data)), backend(runtime), ui(backend) {
    SDKManager::SetHost(tallowfen::NativeHostFactory::Make("none"));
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
  engine::Node* UnderUi(const char* name) const {
    engine::Node* ui = SceneGame::Current()->UIRoot.Get();
    if (ui)
      for (engine::Node* child : ui->Children())
        if (child->Name() == name && !child->IsDestroyRequested()) return child;
    return nullptr;
  }

  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::headless::UiDriver ui;
};

TEST(RatingPrompt, ComesBeforeTheWinPanelOnTheFirstWinFromLevelFiveAndThenEveryFifthWinUntilRated) {
  const Case cases[] = {
      // level rate winfive winsBefore won prompt winsAfter winfiveAfter
      {7, 0, 0, 0, true, true, 1, 0},     // never rated, first win from level 5 on
      {4, 0, 0, 0, true, false, 1, 0},    // below level 5
      {7, 1, 0, 0, true, false, 1, 0},    // rated once: never again
      {7, 0, 1, 3, true, false, 4, 1},    // the fourth win of the run
      {7, 0, 1, 4, true, true, 5, 1},     // the fifth
      {7, 0, 0, 0, false, false, 0, 0},   // a lost round asks nothing
      {5, 0, 0, 0, true, true, 0, 1},     // a bonus level counts no win and marks "winfive"
      {10, 0, 1, 3, true, false, 3, 1},   // bonus: three wins so far
      {10, 0, 1, 0, true, true, 0, 1},    // bonus: none yet (0 is a multiple of 5)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", rate " + std::to_string(c.rate) + ", winfive " +
                 std::to_string(c.winfive) + ", wins " + std::to_string(c.winsBefore) + (c.won ? ", won" : ", lost"));
    test::TempDir dir;
    RoundEnd game(dir.Path(), c.level);
    ASSERT_TRUE(game.backend.RunUntil(
        [&] {
          const SceneGame* s = SceneGame::Current();
          return s && s->ruchang && GameConfig::GetInstance().config.id == c.level;
        },
        1200));
    // What earlier runs stored (a new player's progress starts the preferences afresh) and this
    // run counted.
    game.runtime.Prefs().SetInt("rate", c.rate);
    game.runtime.Prefs().SetInt("winfive", c.winfive);
    SDKManager::winNUm() = c.winsBefore;
    // The round's last shot is back: none left, and the first task done or not.
    GameConfig& round = GameConfig::GetInstance();
    round.HitNum = 0;
    round.CurData.OneComplete = c.won;
    if (c.won) round.TotalBull = round.config.TaskOneScore;
    tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_Ready);
    game.backend.RunSeconds(0.8);
    SceneGame& scene = *SceneGame::Current();

    EXPECT_EQ(game.UnderUi("ratePanel") != nullptr, c.prompt);
    EXPECT_EQ(static_cast<bool>(scene.winPanel), c.won && !c.prompt);
    EXPECT_EQ(static_cast<bool>(scene.losePanel), !c.won);
    EXPECT_EQ(SDKManager::winNUm(), c.winsAfter);
    EXPECT_EQ(game.runtime.Prefs().GetInt("winfive", 0), c.winfiveAfter);
    if (c.prompt) {
      // Closed unrated, the prompt makes way for the win panel and stays due for next time.
      ASSERT_TRUE(game.ui.Click("close"));
      game.backend.RunSeconds(0.8);
      EXPECT_EQ(game.UnderUi("ratePanel"), nullptr);
      EXPECT_TRUE(scene.winPanel);
      EXPECT_EQ(game.runtime.Prefs().GetInt("rate", 0), 0);
    }
  }
}

}  // namespace
