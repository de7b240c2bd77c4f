#pragma once
// A run of the game for the between-rounds screens that can be stopped and started again on the
// same player's folder (a restart), with the wall clock fixed where the test puts it: the shipped
// configuration and templates, the back-key stack and listener, a UI root with a canvas and a
// camera for the shop's display stand, and a listener on every message these screens send.

#include <gtest/gtest.h>

#include <any>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "core/MicData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "menus/BetweenComponents.h"
#include "menus/MenusComponents.h"
#include "platform/PlatformComponents.h"
#include "screens/KeyListener.h"
#include "screens/LayerOderManager.h"
#include "screens/ScreensComponents.h"
#include "support/TempDir.h"

namespace test {

// 10:00 local time on a day of 2026.
inline std::time_t LocalMorning(int month, int day, int hour = 10) {
  engine::LocalDateTime t;
  t.year = 2026;
  t.month = month;
  t.day = day;
  t.hour = hour;
  return engine::Clock::FromLocal(t);
}

struct BetweenWorld {
  static engine::RuntimeOptions Options(const TempDir& dir) {
    engine::RuntimeOptions o;
    o.seed = 7;
    o.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = dir.Path() / "data";
    o.configDir = dir.Path() / "config";
    return o;
  }

  BetweenWorld(const TempDir& dir, std::time_t now) : rt(Options(dir)) {
    rt.GetClock().SetFixed(now);
    tallowfen::RegisterPlatformComponents();
    tallowfen::RegisterScreensComponents();
    tallowfen::RegisterMenusComponents();
    tallowfen::RegisterBetweenComponents();
    tallowfen::GameData::GetInstance().GetData();
    tallowfen::UserData::GetInstance();
    tallowfen::LayerOderManager::GetInstance();
    tallowfen::KeyListener::GetInstance();
    using M = tallowfen::MsgDefine;
    for (const char* name : {M::Msg_GoTo, M::Msg_CoinUpdate, M::Msg_ShopChangeTab, M::Msg_ChangeHero, M::PLAY_EFFECT,
                             M::Msg_GetMission, M::Msg_CompleteMission, M::Msg_StartGame})
      tallowfen::MSGCenter::GetInstance().Register(name, this, "watch", [](const std::any&) {});
    engine::Node* eye = engine::Node::Create("Camera");
    eye->SetPosition({0.0f, 1.2f, -38.0f});
    eye->AddComponent<engine::Camera>()->fieldOfView = 40.0f;
    uiRoot = engine::Node::Create("UIRoot");
    uiRoot->AddComponent<engine::Canvas>();
  }

  engine::Runtime rt;
  engine::headless::HeadlessBackend backend{rt};
  engine::headless::UiDriver ui{backend};
  engine::headless::MessageWatch watch{rt};
  engine::Node* uiRoot = nullptr;
};

class BetweenFixture : public ::testing::Test {
 protected:
  BetweenFixture() { Start(LocalMorning(3, 2)); }

  // A new run of the game on the same folders (what a player sees after closing and reopening).
  void Start(std::time_t now) {
    world.reset();
    world = std::make_unique<BetweenWorld>(dir, now);
  }
  void Restart() { Start(world->rt.GetClock().NowUnix()); }

  engine::Node* Open(const std::string& path) {
    return engine::Resources::Instantiate(engine::Resources::Load(path), world->uiRoot);
  }
  void Run(double seconds) { world->backend.RunSeconds(seconds); }
  void Frames(int n) { world->backend.RunFrames(n); }
  // A player's click on the named widget, then a frame for what it sets off.
  void Click(const std::string& name) {
    ASSERT_TRUE(world->ui.Click(name)) << name;
    Frames(1);
  }
  void PressBack() {
    Run(0.6);
    world->backend.PressKey(engine::Key::Escape);
    Frames(2);
  }
  void Advance(std::time_t seconds) { world->rt.GetClock().Advance(seconds); }

  engine::Node* Find(const std::string& name) const { return world->ui.Find(name); }
  bool Shown(const std::string& name) const {
    engine::Node* n = Find(name);
    return n && n->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& name) const {
    engine::Node* n = Find(name);
    engine::Text* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : std::string("<no text " + name + ">");
  }
  bool Interactable(const std::string& name) const {
    engine::Node* n = Find(name);
    engine::Button* b = n ? n->GetComponent<engine::Button>() : nullptr;
    return b && b->Interactable();
  }

  // What was sent since the last call: "Name", or "Name=payload" for a string, int or sound.
  std::vector<std::string> Delivered() {
    std::vector<std::string> seen;
    for (const auto& e : world->watch.Entries()) {
      if (e.name == tallowfen::MsgDefine::Msg_KeyBack || e.name == tallowfen::MsgDefine::Msg_CoinUpdate) continue;
      if (const std::string* s = std::any_cast<std::string>(&e.payload))
        seen.push_back(e.name + "=" + *s);
      else if (const int* i = std::any_cast<int>(&e.payload))
        seen.push_back(e.name + "=" + std::to_string(*i));
      else if (const tallowfen::MicData* m = std::any_cast<tallowfen::MicData>(&e.payload))
        seen.push_back(e.name + "=" + m->path);
      else
        seen.push_back(e.name);
    }
    world->watch.Clear();
    return seen;
  }

  tallowfen::UserData& User() { return tallowfen::UserData::GetInstance(); }
  void SetCoins(int c) { User().AddCoin(c - User().GetCoin()); }
  int SavedCoins() {
    tallowfen::UserData saved;
    saved.LoadData();
    return saved.GetCoin();
  }

  TempDir dir;
  std::unique_ptr<BetweenWorld> world;
};

}  // namespace test
