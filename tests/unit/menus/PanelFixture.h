#pragma once
// A run of the game for panels opened from their templates, shared by the menus' tests and, a
// layer up, the duel's: the shipped configuration and templates, a new player's progress in a
// temporary folder, a UI root with a canvas, the back-key stack and listener, and what the panels
// sent. Each fixture over it names the messages its panels send, so that they are heard (the
// message centre drops what nobody hears).

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformComponents.h"
#include "screens/ScreensComponents.h"
#include "menus/MenusComponents.h"
#include "screens/KeyListener.h"
#include "screens/LayerOderManager.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameConfig.h"
#include "support/TempDir.h"

namespace test {

class PanelFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = engine::headless::HeadlessBackend::kDefaultDt;

  PanelFixture() {
    EXPECT_TRUE(std::filesystem::exists(rt.GetFiles().AssetsDir() / tallowfen::GameData::DBFileName))
        << "the shipped configuration database is built by the tallowfen_assets target";
    tallowfen::RegisterPlatformComponents();
    tallowfen::RegisterScreensComponents();
    tallowfen::RegisterMenusComponents();
    tallowfen::GameData::GetInstance().GetData();
    tallowfen::UserData::GetInstance();
    tallowfen::LayerOderManager::GetInstance();
    tallowfen::KeyListener::GetInstance();
    uiRoot = engine::Node::Create("UIRoot");
    uiRoot->AddComponent<engine::Canvas>();
  }

  // Listens to the messages, so that the message centre delivers them.
  void Hear(std::initializer_list<const char*> names) {
    for (const char* name : names)
      tallowfen::MSGCenter::GetInstance().Register(name, this, "watch", [](const std::any&) {});
  }

  static engine::RuntimeOptions Options(const TempDir& dir) {
    engine::RuntimeOptions o;
    o.seed = 1;
    o.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = dir.Path() / "data";
    o.configDir = dir.Path() / "config";
    return o;
  }

  // A panel template made under the UI root, as its openers make it.
  engine::Node* Open(const std::string& path) { return engine::Resources::Instantiate(engine::Resources::Load(path), uiRoot); }

  // The anchored height of a panel's sliding card.
  static float CardY(engine::Node* panel) {
    return panel->FindDeep("bg")->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
  }

  // The back key as the player presses it, once the listener's half second is over.
  void PressBack() {
    backend.RunSeconds(0.6);
    backend.PressKey(engine::Key::Escape);
    backend.RunFrames(2);
  }

  // What the panels sent since the last call, with a bool or string payload shown as "Name=value".
  std::vector<std::string> Delivered() {
    std::vector<std::string> seen;
    for (const auto& e : watch.Entries()) {
      if (e.name == tallowfen::MsgDefine::Msg_KeyBack) continue;  // the key itself, not a panel's doing
      if (const bool* b = std::any_cast<bool>(&e.payload))
        seen.push_back(e.name + "=" + (*b ? "true" : "false"));
      else if (const int* i = std::any_cast<int>(&e.payload))
        seen.push_back(e.name + "=" + std::to_string(*i));
      else if (const std::string* s = std::any_cast<std::string>(&e.payload))
        seen.push_back(e.name + "=" + *s);
      else
        seen.push_back(e.name);
    }
    watch.Clear();
    return seen;
  }

  tallowfen::UserData& User() { return tallowfen::UserData::GetInstance(); }
  tallowfen::GameConfig& Round() { return tallowfen::GameConfig::GetInstance(); }
  tallowfen::GameData& Config() { return tallowfen::GameData::GetInstance(); }
  // The coins as saved on disk.
  int SavedCoins() {
    tallowfen::UserData saved;
    saved.LoadData();
    return saved.GetCoin();
  }

  TempDir dir;
  engine::Runtime rt{Options(dir)};
  engine::headless::HeadlessBackend backend{rt};
  engine::headless::UiDriver ui{backend};
  engine::headless::MessageWatch watch{rt};
  engine::Node* uiRoot = nullptr;
};

}  // namespace test
