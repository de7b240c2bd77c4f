// The between-rounds screens inside the running game: a fresh install plays the tutorial round
// and, skipped, never again; the shop opened from the start view sells an aid, leads back, and
// the purchase is there at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/UiDriver.h"
#include "game/GameInstall.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "scene/SceneGame.h"
#include "screens/LoadingManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::SceneGame;

// One start of the game on a data folder, without a display. The member order matters: backend is
// built from runtime and ui from backend, and they are torn down in reverse. Two of these in turn
// on the same folder act as two starts by one player.
struct Game {
  explicit Game(const fs::path& data, bool pastTutorial = false) : runtime(Options(data)), backend(runtime), ui(backend) {
    tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make("none"));
    // Has to be set before InstallGame, so that the game already finds the tutorial marked as done
    // when it starts.
    if (pastTutorial) runtime.Prefs().SetInt(tallowfen::PrefKeys::PlayerGuide, 1);
    tallowfen::InstallGame(tallowfen::GameStartOptions{});
  }
  static engine::RuntimeOptions Options(const fs::path& data) {
    engine::RuntimeOptions o;
    o.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = data;
    return o;
  }
  bool UntilShown(const std::string& view) {
    return backend.RunUntil(
        [view] {
          // The loader and the scene may not exist in the first frames, so both are checked. A
          // view counts as shown only once the loading panel is hidden again.
          const auto* loader = tallowfen::LoadingManager::FindInstance();
          const SceneGame* scene = SceneGame::Current();
          return loader && scene && loader->curView == view && scene->loadingPanel && !scene->loadingPanel->ActiveSelf();
        },
        1500);
  }
  bool Click(const std::string& name) {
    backend.RunSeconds(0.6);
    const bool clicked = ui.Click(name);
    // Gives the game two frames to act on the click. The result says only whether the click was
    // made, not what it led to.
    backend.RunFrames(2);
    return clicked;
  }

  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::headless::UiDriver ui;
};

TEST(BetweenRounds, AFreshInstallPlaysTheTutorialAndASkippedOneNeverReturns) {
  test::TempDir dir;
  {
    // The inner block ends the first game before the second one opens the same folder.
    Game game(dir.Path());
    ASSERT_TRUE(game.UntilShown("game"));
    EXPECT_TRUE(SceneGame::isGuide);
    ASSERT_NE(game.ui.Find("guidePanel"), nullptr) << "the tutorial's overlay instead of the HUD";
    EXPECT_NE(game.ui.Find("welcome"), nullptr);
    ASSERT_TRUE(game.Click("skip"));
    ASSERT_TRUE(game.UntilShown("start"));
    EXPECT_EQ(game.ui.Find("guidePanel"), nullptr);
    EXPECT_EQ(game.runtime.Prefs().GetInt(tallowfen::PrefKeys::PlayerGuide, 0), 1);
  }
  // Started without pastTutorial, so only the preference stored by the first run can keep the
  // tutorial away.
  Game again(dir.Path());
  ASSERT_TRUE(again.UntilShown("start"));
  EXPECT_FALSE(SceneGame::isGuide);
  EXPECT_EQ(again.ui.Find("guidePanel"), nullptr);
}

TEST(BetweenRounds, TheShopSellsAnAidLeadsBackAndThePurchaseStays) {
  test::TempDir dir;
  {
    Game game(dir.Path(), true);
    ASSERT_TRUE(game.UntilShown("start"));
    // The payload is made a std::string on purpose: a bare literal would reach the listener as a
    // const char*, a different type inside std::any.
    tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_GoTo, std::string("shop"));
    ASSERT_TRUE(game.UntilShown("shop"));
    ASSERT_NE(game.ui.Find("shopPanel"), nullptr);
    // Read before buying, so the check is on the 150 coins spent and not on what a new player
    // starts with.
    const int coins = tallowfen::UserData::GetInstance().GetCoin();
    ASSERT_TRUE(game.Click("tabAids"));
    ASSERT_TRUE(game.Click("coin"));  // the first quiver upgrade, 150 coins
    EXPECT_EQ(tallowfen::UserData::GetInstance().GetJiandaiLevel(), 1);
    EXPECT_EQ(tallowfen::UserData::GetInstance().GetCoin(), coins - 150);
    ASSERT_TRUE(game.Click("back"));
    ASSERT_TRUE(game.UntilShown("start"));
    EXPECT_EQ(game.ui.Find("shopPanel"), nullptr);
  }
  Game again(dir.Path(), true);
  ASSERT_TRUE(again.UntilShown("start"));
  EXPECT_EQ(tallowfen::UserData::GetInstance().GetJiandaiLevel(), 1);
}

}  // namespace
