#pragma once
// A run of the game with the shipped configuration database and a new player's progress, stepped
// by the headless backend so that the message centre delivers what the round state publishes.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

class RoundFixture : public ::testing::Test {
 protected:
  RoundFixture() { Launch(); }

  // Starts the game (again) on the same data folders, as a player reopening it would.
  void Launch(std::uint64_t seed = 1) {
    watch_.reset();
    backend_.reset();
    runtime_.reset();
    engine::RuntimeOptions options;
    options.seed = seed;
    options.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
    options.persistentDir = dir_.Path() / "data";
    options.configDir = dir_.Path() / "config";
    runtime_.emplace(options);
    ASSERT_TRUE(std::filesystem::exists(options.assetsDir / tallowfen::GameData::DBFileName))
        << "the shipped configuration database is built by the tallowfen_assets target";
    tallowfen::GameData::GetInstance().GetData();
    tallowfen::UserData::GetInstance();
    backend_.emplace(*runtime_);
    watch_ = std::make_unique<engine::headless::MessageWatch>(*runtime_);
    // The centre drops what nobody listens to, so listen to everything the round state sends.
    for (const char* name : kRoundMessages)
      tallowfen::MSGCenter::GetInstance().Register(name, this, "watch", [](const std::any&) {});
  }

  tallowfen::GameConfig& Config() { return tallowfen::GameConfig::GetInstance(); }
  tallowfen::UserData& User() { return tallowfen::UserData::GetInstance(); }
  tallowfen::GameData& Data() { return tallowfen::GameData::GetInstance(); }

  // Picks a level the way the world map does and starts the round.
  void StartLevel(int chapter, int id) {
    auto& gc = Config();
    gc.GameMode = 1;
    gc.MapIndex = chapter - 1;
    gc.LevelId = id;
    gc.data = User().GetLevelInfo(chapter, id);
    gc.config = Data().GetLevelInfo(chapter, id);
    gc.InitCurData();
  }

  // One frame; returns what was delivered in it, in delivery order, as "Name" or, for an int
  // payload, "Name=value" (payloads of other types are not the round state's).
  std::vector<std::string> Deliver() {
    backend_->Step();
    std::vector<std::string> seen;
    for (const auto& entry : watch_->Entries()) {
      if (const int* value = std::any_cast<int>(&entry.payload))
        seen.push_back(entry.name + "=" + std::to_string(*value));
      else
        seen.push_back(entry.name);
    }
    watch_->Clear();
    return seen;
  }

  static constexpr const char* kRoundMessages[] = {
      tallowfen::MsgDefine::Msg_ArrowNum,         tallowfen::MsgDefine::Msg_HitNum,
      tallowfen::MsgDefine::Msg_DecreaseArrowNum, tallowfen::MsgDefine::Msg_JianbaBlink,
      tallowfen::MsgDefine::Msg_JianbaPerfect,    tallowfen::MsgDefine::Msg_JianbaGreate,
      tallowfen::MsgDefine::Msg_ArrowBack,        tallowfen::MsgDefine::Msg_IncreaseArrowNum,
      tallowfen::MsgDefine::Msg_BullNum,          tallowfen::MsgDefine::Msg_TaskComplte,
      tallowfen::MsgDefine::Msg_HitResult,        tallowfen::MsgDefine::Msg_CoinUpdate,
  };

  TempDir dir_;
  std::optional<engine::Runtime> runtime_;
  std::optional<engine::headless::HeadlessBackend> backend_;
  std::unique_ptr<engine::headless::MessageWatch> watch_;
};

}  // namespace test
