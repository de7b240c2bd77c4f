#pragma once
// A duel in the real game, headless: the game installed on a data folder straight into a duel of
// one stage (as --pvp does), stepped frame by frame, played by the built-in player or by scripted
// touches, with what a player sees read off the duel's HUD and the arrows in the target.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Text.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "pvp/GamePanelPvp.h"
#include "pvp/PvpOverPanel.h"
#include "scene/Arrow.h"
#include "scene/ArrowRings.h"
#include "scene/SceneGame.h"
#include "support/TempDir.h"

namespace test {

struct DuelRun {
  // `coins`: the purse is set to this before the duel is booked. `data`: a data folder of an
  // earlier run (a restart); a fresh one when empty. `bow`: bought and equipped first.
  DuelRun(int stage, std::uint64_t seed, std::optional<float> autoplay, std::optional<int> coins = std::nullopt,
          const std::filesystem::path& data = {}, int bow = 0)
      : path(data.empty() ? own.Path() : data),
        runtime(Options(path, seed)),
        backend(runtime),
        watch(runtime, engine::MessageTrace::Event::Published),
        ui(backend) {
    runtime.Prefs().SetInt("PlayerGuide", 1);  // a player who has done the first-play tutorial
    tallowfen::GameStartOptions start;
    start.pvp = stage;
    start.autoplay = autoplay;
    start.report = [this](const std::string& line) { lines.push_back(line); };
    tallowfen::InstallGame(start);
    backend.Step();  // the scene's first frame: configuration and progress are read
    tallowfen::UserData& user = tallowfen::UserData::GetInstance();
    if (coins) user.AddCoin(*coins - user.GetCoin());
    if (bow > 0) {
      user.UnlockBow(bow);
      user.EquipBow(bow);
    }
  }

  static engine::RuntimeOptions Options(const std::filesystem::path& data, std::uint64_t seed) {
    engine::RuntimeOptions o;
    o.seed = seed;
    o.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = data;
    return o;
  }

  tallowfen::SceneGame& Scene() { return *tallowfen::SceneGame::Current(); }
  tallowfen::GameConfig& Round() { return tallowfen::GameConfig::GetInstance(); }
  int Coins() { return tallowfen::UserData::GetInstance().GetCoin(); }

  tallowfen::GamePanelPvp* Hud() {
    engine::Node* hud = Scene().gamePanel.Get();
    return hud ? hud->GetComponent<tallowfen::GamePanelPvp>() : nullptr;
  }

  // The node of that name under the UI root while it is up.
  engine::Node* Panel(std::string_view name) {
    engine::Node* root = Scene().UIRoot.Get();
    if (!root) return nullptr;
    for (engine::Node* child : root->Children())
      if (child->Name() == name && child->ActiveInHierarchy() && !child->IsDestroyRequested()) return child;
    return nullptr;
  }
  tallowfen::PvpOverPanel* Over() {
    engine::Node* panel = Panel("pvpOverPanel");
    return panel ? panel->GetComponent<tallowfen::PvpOverPanel>() : nullptr;
  }

  // Until the duel is built and its shooting view entered.
  bool RunUntilInDuel(int maxFrames = 1500) {
    return backend.RunUntil(
        [this] {
          auto* s = tallowfen::SceneGame::Current();
          return s && s->isInitedGame && s->ruchang && Hud();
        },
        maxFrames);
  }
  // Until the result panel is up (a whole duel is about two minutes of game time).
  bool RunUntilOver(int maxFrames = 60 * 400) {
    return backend.RunUntil([this] { return Over() != nullptr; }, maxFrames);
  }

  bool RunUntilMessage(const std::string& name, int maxFrames = 3000) {
    const std::size_t from = watch.Entries().size();
    return backend.RunUntil(
        [&] {
          const auto& es = watch.Entries();
          return std::any_of(es.begin() + static_cast<long>(from), es.end(), [&](const auto& e) { return e.name == name; });
        },
        maxFrames);
  }
  int Count(const std::string& name) const {
    const auto& es = watch.Entries();
    return static_cast<int>(std::count_if(es.begin(), es.end(), [&](const auto& e) { return e.name == name; }));
  }
  // How often a message went out with this bool.
  int Count(const std::string& name, bool flag) const {
    const auto& es = watch.Entries();
    return static_cast<int>(std::count_if(es.begin(), es.end(), [&](const auto& e) {
      const bool* b = std::any_cast<bool>(&e.payload);
      return e.name == name && b && *b == flag;
    }));
  }

  // The five rings on the HUD of one side (1 the player, 2 the opponent), as shown.
  std::vector<std::string> Slots(int side) {
    std::vector<std::string> out;
    if (tallowfen::GamePanelPvp* hud = Hud())
      for (const auto& slot : side == 1 ? hud->YouScoreTxt : hud->PlayerScoreTxt)
        out.push_back(slot ? slot->text : "?");
    return out;
  }
  std::string Total(int side) {
    tallowfen::GamePanelPvp* hud = Hud();
    auto& text = side == 1 ? hud->YouBullTxt : hud->PlayerBullTxt;
    return text ? text->text : "?";
  }

  // The rings the arrows of one side stand in, in the order they were shot (a bull's-eye as 12,
  // as the duel counts it); arrows that flew past or fell short are not in the target.
  std::vector<std::string> RingsInTarget(int side) {
    std::vector<std::string> out;
    const engine::Node* centre = Round().JianBaCenter.Get();
    for (auto& handle : Scene().arrows) {
      engine::Node* node = handle.Get();
      auto* arrow = node ? node->GetComponent<tallowfen::Arrow>() : nullptr;
      if (!arrow || !arrow->Stayed() || !centre) continue;
      if ((side == 1) != (arrow->Shooter() == tallowfen::ShotScene::PlayerSide)) continue;
      const int ring = landed.count(node) ? landed[node] : tallowfen::ArrowRings::RingOf(arrow->StuckPoint(), centre->Position());
      if (ring == 0) continue;  // fell short: it lies on the ground before the target
      out.push_back(std::to_string(ring == 11 ? 12 : ring));
    }
    return out;
  }

  // Steps a frame and notes the ring of every arrow that has just stuck, while its target stands
  // where the arrow met it (a moving target goes on moving afterwards).
  void Step() {
    backend.Step();
    NoteLanded();
  }
  bool RunUntilNoting(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void NoteLanded() {
    const engine::Node* centre = Round().JianBaCenter.Get();
    if (!centre || !tallowfen::SceneGame::Current()) return;
    for (auto& handle : Scene().arrows) {
      engine::Node* node = handle.Get();
      auto* arrow = node ? node->GetComponent<tallowfen::Arrow>() : nullptr;
      if (arrow && arrow->Stayed() && !landed.count(node))
        landed[node] = tallowfen::ArrowRings::RingOf(arrow->StuckPoint(), centre->Position());
    }
  }

  // The purse as the save file in `data` holds it, read back by a fresh start of the game.
  static int SavedCoins(const std::filesystem::path& data) {
    engine::Runtime again(Options(data, 1));
    engine::headless::HeadlessBackend backend(again);
    again.Prefs().SetInt("PlayerGuide", 1);
    tallowfen::InstallGame({});
    backend.Step();
    return tallowfen::UserData::GetInstance().GetCoin();
  }

  TempDir own;
  std::filesystem::path path;
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::headless::MessageWatch watch;
  engine::headless::UiDriver ui;
  std::vector<std::string> lines;
  std::map<const engine::Node*, int> landed;
};

}  // namespace test
