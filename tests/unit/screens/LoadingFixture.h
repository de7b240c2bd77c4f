#pragma once
// A run with its own assets folder for the loader tests: a template for each path a test wants
// to exist, a minimal configuration so the player's progress can be created, and helpers that
// change views the way the game scene does and time each load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "screens/LoadingManager.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "gameplay/GameConfig.h"
#include "support/TempDir.h"

namespace test {

// Every fixed path of the five views, each once.
inline std::vector<std::string> AllViewPaths() {
  tallowfen::LoadingManager lists;
  lists.Init();
  std::vector<std::string> all;
  for (const auto& [view, paths] : lists.loadData)
    for (const auto& p : paths)
      if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(p);
  return all;
}

inline void WriteTemplate(const std::filesystem::path& assets, const std::string& path) {
  const auto file = assets / (path + ".json");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "{\"name\": \"" << file.stem().string() << "\"}\n";
}

struct LoadTiming {
  int frames;    // from the request to the view being up (curView changed)
  double pause;  // from then to "Msg_LoadDone", seconds of game time
};

class LoadingTest : public ::testing::Test {
 protected:
  static constexpr double kDt = engine::headless::HeadlessBackend::kDefaultDt;

  // The templates that exist: every fixed path and two round targets, minus `missing`; or, with
  // `shipped`, the assets folder the build packages.
  explicit LoadingTest(std::vector<std::string> missing = {}, std::filesystem::path shipped = {})
      : assetsDir(shipped.empty() ? assets.Path() : std::move(shipped)) {
    if (assetsDir == assets.Path()) {
      for (const auto& p : AllViewPaths())
        if (std::find(missing.begin(), missing.end(), p) == missing.end()) WriteTemplate(assets.Path(), p);
      WriteTemplate(assets.Path(), "prefab/jianba/jianba_guding_1");
      WriteTemplate(assets.Path(), "prefab/jianba/jianba_guding_2");
    }

    auto& config = tallowfen::GameData::GetInstance();
    config.bowData.Set(1, tallowfen::BowConfig{1, "Short Bow", 40, 0});
    for (int id = 1; id <= 6; ++id) config.arrowData.Set(id, tallowfen::ArrowConfig{id, "Arrow", 0.0, 0});
    config.HeroData.Set(1, tallowfen::HeroConfig{1, "Robin", 0});
    for (int day = 1; day <= 7; ++day) config.SignData.Set(day, tallowfen::SignConfig{day, false, 10});

    // The game scene's handler: the view is built when this arrives.
    tallowfen::MSGCenter::GetInstance().Register(tallowfen::MsgDefine::Msg_LoadDone, this, "scene",
                                                 [this](const std::any&) { ++loadDoneDelivered; });
  }

  LoadTiming WaitForLoad(const std::string& view, std::uint64_t requestedAfter) {
    const int before = published.Count(tallowfen::MsgDefine::Msg_LoadDone);
    EXPECT_TRUE(backend.RunUntil([&] { return loader.curView == view && !loader.startLoad; }, 2000)) << view;
    const std::uint64_t up = backend.Frame();
    EXPECT_TRUE(backend.RunUntil([&] { return published.Count(tallowfen::MsgDefine::Msg_LoadDone) > before; }, 2000));
    return {static_cast<int>(up - requestedAfter), static_cast<double>(backend.Frame() - up) * kDt};
  }
  // The first view, which the loader starts on its own.
  LoadTiming Launch() { return WaitForLoad("start", 0); }
  // A view change between two frames, as the game scene makes it on "Msg_GoTo".
  LoadTiming Go(const std::string& view) {
    loader.StartLoad(view);
    return WaitForLoad(view, backend.Frame());
  }

  TempDir assets;
  std::filesystem::path assetsDir;
  engine::Runtime rt{engine::RuntimeOptions{.assetsDir = assetsDir}};
  engine::headless::HeadlessBackend backend{rt};
  engine::headless::MessageWatch published{rt, engine::MessageTrace::Event::Published};
  int loadDoneDelivered = 0;
  tallowfen::LoadingManager& loader = tallowfen::LoadingManager::GetInstance();
};

}  // namespace test
