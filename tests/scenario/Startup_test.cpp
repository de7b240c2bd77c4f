// The game's start-up, headless and frame by frame: a fresh install, a second start on the
// same folder, and the files a player might bring along (corrupt, from a newer build).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/GameInstall.h"
#include "screens/LoadingManager.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "data/UserDataVersionError.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::LoadingManager;
using tallowfen::UserData;

// One start of the game on a data folder: the runtime, the headless backend and the start-up.
struct GameRun {
  // Members are built in declaration order, so the runtime exists before the backend that takes
  // it, and both exist before this body runs. The listener goes in before InstallGame so that a
  // load-done message cannot slip by uncounted. It captures this, so a run has to stay where it
  // was built.
  explicit GameRun(const fs::path& data) : runtime(Options(data)), backend(runtime) {
    tallowfen::MSGCenter::GetInstance().Register(tallowfen::MsgDefine::Msg_LoadDone, &loadDoneKey, "test",
                                                 [this](const std::any&) { ++loadDone; });
    tallowfen::InstallGame();
  }

  // The assets are the same for every run and only the persistent folder varies, which is what
  // lets two runs share one save.
  static engine::RuntimeOptions Options(const fs::path& data) {
    engine::RuntimeOptions o;
    o.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = data;
    return o;
  }

  // The counter is never reset, so once a load has been seen the condition already holds for a
  // later call on the same run.
  bool RunUntilLoaded(int maxFrames = 600) {
    return backend.RunUntil([this] { return loadDone > 0; }, maxFrames);
  }

  // Its address is the key of the registration; nothing here reads its value.
  int loadDoneKey = 0;
  int loadDone = 0;
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
};

TEST(Startup, AFreshInstallCreatesThePlayerAndLoadsTheStartView) {
  test::TempDir dir;
  GameRun run(dir.Path());
  engine::headless::MessageWatch published(run.runtime, engine::MessageTrace::Event::Published);

  ASSERT_TRUE(run.RunUntilLoaded());
  const LoadingManager* loader = LoadingManager::FindInstance();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->curView, "start");
  EXPECT_EQ(loader->lastView, "loading");
  // Eight templates at two frames each (the first one a frame later while the loader starts),
  // then the 0.1 s pause: well under a second.
  EXPECT_LT(run.runtime.GetTime().FrameCount(), 40u);
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_LoadDone), 1);

  UserData& user = UserData::GetInstance();
  EXPECT_EQ(user.GetCoin(), 400);
  EXPECT_TRUE(user.IsChapterUnlock(1));
  EXPECT_TRUE(user.IsLevelUnlock(1, 1));
  EXPECT_EQ(user.GetEquipBow(), 1);
  EXPECT_EQ(run.runtime.Prefs().GetInt("version"), 4);
  EXPECT_TRUE(fs::is_regular_file(dir.Path() / "userdata.data"));
  EXPECT_TRUE(fs::is_regular_file(dir.Path() / "Raroder_config.sqlite"));

  nlohmann::ordered_json summary;
  tallowfen::AddGameToSummary(summary);
  EXPECT_EQ(summary.dump(), R"({"coins":400,"chapters":[1],"levels":1,"view":"start","level":null,"host":"none","shots":0,"rounds":0,"last_score":null,"duels":0,"duels_won":0})");
}

// The first start of a fresh install loads the start view and then the tutorial's round under one
// loading screen: its bar only grows, from empty to full, however many loads it covers.
TEST(Startup, TheFirstStartsLoadingBarOnlyGrowsThroughBothLoads) {
  test::TempDir dir;
  GameRun run(dir.Path());
  engine::Node* panel = nullptr;
  float last = 0.0f, highest = 0.0f;
  bool shown = false;
  int loads = 0;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    run.backend.Step();
    if (!panel)
      panel = run.runtime.GetScene().Find("loadingPanel", true);
    if (!panel) continue;
    if (!panel->ActiveInHierarchy()) {
      if (shown) break;
      continue;
    }
    shown = true;
    const engine::Node* bar = panel->FindDeep("barFill");
    ASSERT_NE(bar, nullptr);
    const float fill = bar->GetComponent<engine::Image>()->fillAmount;
    EXPECT_GE(fill, last) << "frame " << frame;
    last = fill;
    highest = std::max(highest, fill);
    // Half way once the start view is in: the round's load still has the other half to fill.
    if (loads == 0 && run.loadDone == 1) {
      EXPECT_NEAR(fill, 0.5f, 0.01f);
    }
    loads = run.loadDone;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(loads, 2) << "the start view, then the tutorial's round";
  EXPECT_FLOAT_EQ(highest, 1.0f);
}

TEST(Startup, TheLoadersFirstFrameStartsOnTheStartViewAndItsPauseEndsWithLoadDone) {
  test::TempDir dir;
  GameRun run(dir.Path());
  engine::headless::MessageWatch published(run.runtime, engine::MessageTrace::Event::Published);

  // Stops at the first frame where the loader exists, while its view is still "loading", so that
  // the single step below is the one that picks the start view.
  ASSERT_TRUE(run.backend.RunUntil([] { return LoadingManager::FindInstance() != nullptr; }, 5));
  const LoadingManager& loader = *LoadingManager::FindInstance();
  EXPECT_EQ(loader.curView, "loading");
  run.backend.Step();  // the loader's own first frame
  EXPECT_EQ(loader.nextView, "start");
  EXPECT_EQ(loader.resNum, 8);
  EXPECT_EQ(loader.loadIndex, 0);
  EXPECT_EQ(loader.loadName, "prefab/cj/scene-3");

  // The view changes before the message goes out. The frame number taken next is therefore the
  // start of the pause.
  ASSERT_TRUE(run.backend.RunUntil([&] { return loader.curView == "start"; }, 100));
  const std::uint64_t up = run.backend.Frame();
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_LoadDone), 0) << "not before the pause";
  ASSERT_TRUE(run.RunUntilLoaded());
  const double pause = static_cast<double>(run.backend.Frame() - up) * engine::headless::HeadlessBackend::kDefaultDt;
  // The pause can only end on a frame, so the measured time may be off by one step; the tiny extra
  // absorbs floating-point rounding.
  EXPECT_NEAR(pause, 0.1, engine::headless::HeadlessBackend::kDefaultDt + 1e-9);
  EXPECT_EQ(published.Count(tallowfen::MsgDefine::Msg_LoadDone), 1);
}

TEST(Startup, ASecondStartFindsWhatTheFirstSaved) {
  test::TempDir dir;
  {
    // The inner scope destroys the first run before the second is built, so the two never share
    // the folder at the same time.
    GameRun first(dir.Path());
    ASSERT_TRUE(first.RunUntilLoaded());
    UserData::GetInstance().AddCoin(125);
    UserData::GetInstance().UnlockLevel(1, 2);
  }
  GameRun second(dir.Path());
  ASSERT_TRUE(second.RunUntilLoaded());
  // The 400 coins of a new player plus the 125 added in the first run.
  EXPECT_EQ(UserData::GetInstance().GetCoin(), 525);
  EXPECT_TRUE(UserData::GetInstance().IsLevelUnlock(1, 2));
}

TEST(Startup, ACorruptSaveIsSetAsideAndANewPlayerStarts) {
  test::TempDir dir;
  {
    // A complete first start leaves a valid folder behind, so the save overwritten below is the
    // one damaged file in it.
    GameRun first(dir.Path());
    ASSERT_TRUE(first.RunUntilLoaded());
  }
  engine::Files files(dir.Path(), dir.Path(), dir.Path());
  files.WriteAtomic(dir.Path() / "userdata.data", "{\"Coin\":12,");  // cut off mid-write by an old build
  // Capturing begins before the second run is built, so a message logged at any point of its start
  // is seen.
  engine::LogCapture log;
  GameRun second(dir.Path());
  ASSERT_TRUE(second.RunUntilLoaded());
  // The new player's 400, not the 12 still legible in the broken text: nothing is salvaged from
  // it.
  EXPECT_EQ(UserData::GetInstance().GetCoin(), 400);
  EXPECT_EQ(engine::Files::ReadAll(dir.Path() / "userdata.data.corrupt"), "{\"Coin\":12,");
  EXPECT_TRUE(log.Contains("userdata.data.corrupt"));
}

TEST(Startup, ProgressFromANewerBuildStopsTheGameAndStaysUntouched) {
  test::TempDir dir;
  {
    GameRun first(dir.Path());
    ASSERT_TRUE(first.RunUntilLoaded());
    // One above the 4 that a fresh install stores.
    first.runtime.Prefs().SetInt("version", 5);
  }
  // Both files are read after the first run is gone, so anything it writes while closing is part
  // of the reference.
  const std::string save = engine::Files::ReadAll(dir.Path() / "userdata.data");
  const std::string database = engine::Files::ReadAll(dir.Path() / "Raroder_config.sqlite");
  GameRun second(dir.Path());
  // The error has to travel out of the frame loop to the caller. The checks after it show that the
  // refused start rewrote neither file nor lowered the stored version.
  EXPECT_THROW(second.RunUntilLoaded(), tallowfen::UserDataVersionError);
  EXPECT_EQ(engine::Files::ReadAll(dir.Path() / "userdata.data"), save);
  EXPECT_EQ(engine::Files::ReadAll(dir.Path() / "Raroder_config.sqlite"), database);
  EXPECT_EQ(second.runtime.Prefs().GetInt("version"), 5);
}

}  // namespace
