// The between-rounds screens inside the running game: a fresh install played through the
// tutorial round with real draws and releases (hold, release, then a shot in the wind) ends on
// the start screen and never comes back, as does a skipped one; what the shop sells (a bow, a
// quiver upgrade, a trail) is what the next round is played with, and again after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Text.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "hud/GuideWindow.h"
#include "engine/SkinnedMeshRenderer.h"
#include "scene/Arrow.h"
#include "scene/Breath.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "scene/SceneGame.h"
#include "screens/LoadingManager.h"
#include "SkinOf.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::SceneGame;

struct Game {
  explicit Game(const fs::path& data, bool pastTutorial = false)
      : runtime(Options(data)), backend(runtime), ui(backend), watch(runtime, engine::MessageTrace::Event::Published) {
    tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make("none"));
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
          const auto* loader = tallowfen::LoadingManager::FindInstance();
          const SceneGame* scene = SceneGame::Current();
          return loader && scene && loader->curView == view && scene->loadingPanel && !scene->loadingPanel->ActiveSelf();
        },
        1500);
  }
  bool Click(const std::string& name) {
    backend.RunSeconds(0.6);
    const bool clicked = ui.Click(name);
    backend.RunFrames(2);
    return clicked;
  }

  // Clicks the named widget once it is up and no loading screen covers it.
  bool ClickWhenUp(const std::string& name) {
    const bool up = backend.RunUntil(
        [&] {
          const SceneGame* s = SceneGame::Current();
          return ui.Find(name) && s && s->loadingPanel && !s->loadingPanel->ActiveSelf();
        },
        1500);
    backend.RunSeconds(0.4);  // with Click's own wait, what slides in has settled
    return up && Click(name);
  }
  // The named node is up for the player to see.
  bool Shows(const std::string& name) const {
    const engine::Node* n = ui.Find(name);
    return n && n->ActiveInHierarchy();
  }
  bool UntilMessage(const std::string& name, int maxFrames = 1200) {
    const std::size_t from = watch.Entries().size();
    return backend.RunUntil(
        [&] {
          const auto& es = watch.Entries();
          for (std::size_t i = from; i < es.size(); ++i)
            if (es[i].name == name) return true;
          return false;
        },
        maxFrames);
  }
  std::optional<glm::vec3> LastAimPoint() const {
    const auto& es = watch.Entries();
    for (auto it = es.rbegin(); it != es.rend(); ++it)
      if (it->name == tallowfen::MsgDefine::Msg_HitPos)
        if (const auto* p = std::any_cast<glm::vec3>(&it->payload)) return *p;
    return std::nullopt;
  }
  // Until the hand is back at rest and a new draw would be taken.
  bool UntilReadyToShoot() {
    return backend.RunUntil(
        [] {
          const SceneGame* s = SceneGame::Current();
          return s && s->ruchang && s->canOp && !s->validTouch;
        },
        1500);
  }
  // Where the sight's line meets the plane of the target's face right now.
  glm::vec3 SightOnFace() const {
    SceneGame& s = *SceneGame::Current();
    const glm::vec3 eye = s.ShootCamera->Position();
    const glm::vec3 dir = glm::normalize(s.hand->GetZhunxingPos() - eye);
    const float z = tallowfen::GameConfig::GetInstance().JianBaCenter->Position().z;
    return eye + dir * ((z - eye.z) / dir.z);
  }
  // A finger on the screen's centre held for `frames` frames, trembling a pixel (a resting
  // finger sends no moves); `during` looks at every held frame. Lets go at the end.
  void Press() {
    backend.Press(kCentre);
    backend.Step();
  }
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) {
      backend.Move(kCentre + glm::vec2(static_cast<float>(i % 2), 0.0f));
      backend.Step();
    }
  }
  void Release() {
    backend.Release(kCentre);
    backend.Step();
  }
  static constexpr glm::vec2 kCentre{540.0f, 960.0f};

  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::headless::UiDriver ui;
  engine::headless::MessageWatch watch;
};

TEST(BetweenRounds, AFreshInstallIsGuidedThroughHoldReleaseAndWindWithRealShotsAndNeverAgain) {
  test::TempDir dir;
  using tallowfen::GuideWindow;
  auto round = []() -> tallowfen::GameConfig& { return tallowfen::GameConfig::GetInstance(); };
  {
    Game game(dir.Path());
    ASSERT_TRUE(game.UntilShown("game"));
    ASSERT_TRUE(SceneGame::isGuide);
    EXPECT_TRUE(game.Shows("welcome"));
    EXPECT_FALSE(game.Shows("step1"));

    // The first touch steps up to the line: the guide asks for a held draw and points at it.
    game.backend.RunSeconds(0.5);
    game.Press();
    game.Release();
    ASSERT_TRUE(game.UntilReadyToShoot());
    EXPECT_FALSE(game.Shows("welcome"));
    EXPECT_TRUE(game.Shows("step1"));
    EXPECT_TRUE(game.Shows("handAnim")) << "the pointing hand";

    // A draw begins: the guide turns to the release. Let go too soon and the scene calls the draw
    // off, but the guide stays on the release.
    game.Press();
    EXPECT_EQ(GuideWindow::step, 2);
    EXPECT_TRUE(game.Shows("step2"));
    EXPECT_FALSE(game.Shows("step1"));
    EXPECT_TRUE(game.Shows("timeCircle")) << "the draw-time ring";
    game.Hold(10);
    game.Release();
    game.backend.RunFrames(3);
    EXPECT_EQ(game.watch.Count(tallowfen::MsgDefine::Msg_HitPos), 0) << "a draw of a sixth of a second is no shot";
    EXPECT_TRUE(game.Shows("step2"));
    EXPECT_FALSE(game.Shows("step1"));

    // The first real shot: held for a second and a half, let go; it flies without wind.
    ASSERT_TRUE(game.UntilReadyToShoot());
    game.Press();
    game.Hold(90);
    const glm::vec3 sight1 = game.SightOnFace();
    game.Release();
    ASSERT_TRUE(game.LastAimPoint());
    EXPECT_EQ(round().Wind, 0.0f);
    EXPECT_NEAR(game.LastAimPoint()->x, sight1.x, 0.01f) << "no wind on the first shot";
    ASSERT_TRUE(game.UntilMessage(tallowfen::MsgDefine::Msg_Shoot, 30));
    game.backend.Step();
    EXPECT_FALSE(game.Shows("step2")) << "the instructions go while the arrow flies";
    EXPECT_FALSE(game.Shows("handAnim"));
    ASSERT_TRUE(game.UntilMessage(tallowfen::MsgDefine::Msg_HitResult, 600));
    game.backend.Step();
    ASSERT_TRUE(game.Shows("resultTxt")) << "the shot's result, as the HUD shows it";
    EXPECT_FALSE(game.ui.Find("resultTxt")->GetComponent<engine::Text>()->text.empty());

    // Back at the line: the wind is explained, a wind of 1 towards +x whatever the level's range.
    ASSERT_TRUE(game.UntilMessage(tallowfen::MsgDefine::Msg_Ready, 900));
    ASSERT_TRUE(game.UntilReadyToShoot());
    EXPECT_EQ(GuideWindow::step, 3);
    EXPECT_TRUE(game.Shows("step3"));
    EXPECT_TRUE(game.Shows("windAnimTrans")) << "the wind panel";
    EXPECT_EQ(game.ui.Find("windText")->GetComponent<engine::Text>()->text, "Wind <color=#FFF800FF>1.0</color>");
    EXPECT_EQ(round().Wind, 1.0f);
    EXPECT_EQ(round().WindDir, 1);

    // The second draw: hold in the wind; the panel settles in the top-right corner.
    game.Press();
    EXPECT_EQ(GuideWindow::step, 4);
    EXPECT_TRUE(game.Shows("step4"));
    EXPECT_FALSE(game.Shows("step3"));
    EXPECT_TRUE(game.Shows("handAnim"));
    game.Hold(120);
    const auto* panel = game.ui.Find("windAnimTrans")->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(panel->AnchoredPosition().x, GuideWindow::WindPanelRest.x, 1.0f);
    EXPECT_NEAR(panel->AnchoredPosition().y, GuideWindow::WindPanelRest.y, 1.0f);
    const glm::vec3 sight2 = game.SightOnFace();
    game.Release();
    ASSERT_TRUE(game.LastAimPoint());
    EXPECT_NEAR(game.LastAimPoint()->x - sight2.x, 0.06f, 0.01f) << "the wind of 1 carries the shot towards +x";
    EXPECT_NEAR(game.LastAimPoint()->y, sight2.y, 0.01f);

    // Back again: the closing card, and its button leads to the start screen for good.
    ASSERT_TRUE(game.UntilMessage(tallowfen::MsgDefine::Msg_Ready, 900));
    game.backend.Step();
    EXPECT_TRUE(game.Shows("end"));
    for (const char* gone : {"step3", "step4", "handAnim", "windAnimTrans"}) EXPECT_FALSE(game.Shows(gone)) << gone;
    EXPECT_EQ(game.runtime.Prefs().GetInt(tallowfen::PrefKeys::PlayerGuide, 0), 0) << "not left yet";
    ASSERT_TRUE(game.Click("start"));
    ASSERT_TRUE(game.UntilShown("start"));
    EXPECT_FALSE(SceneGame::isGuide);
    EXPECT_EQ(game.ui.Find("guidePanel"), nullptr);
    EXPECT_TRUE(SceneGame::Current()->startPanel);
    EXPECT_TRUE(game.Shows("startPanel/start")) << "the start screen's play button";
    EXPECT_EQ(game.runtime.Prefs().GetInt(tallowfen::PrefKeys::PlayerGuide, 0), 1);
  }
  Game again(dir.Path());
  ASSERT_TRUE(again.UntilShown("start"));
  EXPECT_FALSE(SceneGame::isGuide);
  EXPECT_EQ(again.ui.Find("guidePanel"), nullptr);
  EXPECT_TRUE(SceneGame::Current()->startPanel);
}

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

// Into level 1 from the start screen as a player goes (no gift box without a native side): the
// map, the level board, the stage card, the first touch into the shooting view.
void PlayLevelOne(Game& game) {
  ASSERT_TRUE(game.ClickWhenUp("start"));
  // The map opens on the chapter pages, or on the board of the chapter last played.
  ASSERT_TRUE(game.backend.RunUntil([&] { return game.ui.Find("map1") || game.ui.Find("level1"); }, 1500));
  if (game.ui.Find("map1")) {
    ASSERT_TRUE(game.ClickWhenUp("map1"));
  }
  ASSERT_TRUE(game.ClickWhenUp("level1"));
  ASSERT_TRUE(game.ClickWhenUp("ok")) << "the stage card's start";
  game.backend.RunSeconds(0.5);
  game.Press();
  game.Release();
  ASSERT_TRUE(game.UntilReadyToShoot());
}

// The hand a round is played with wears the body and the bow merged into one skin.
void ExpectHandWithBow(int bow) {
  SceneGame& scene = *SceneGame::Current();
  ASSERT_TRUE(scene.handRoot);
  const auto* skin = scene.handRoot->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  const auto body = test::SkinOf("prefab/hero/S_nan");
  const auto worn = test::SkinOf("prefab/bow/bow_" + std::to_string(bow));
  ASSERT_FALSE(worn.materials.empty());
  EXPECT_EQ(skin->pieces.size(), body.pieces.size() + worn.pieces.size()) << "bow " << bow;
  ASSERT_FALSE(skin->materials.empty());
  EXPECT_EQ(skin->materials.back().color, worn.materials.back().color) << "bow " << bow;
}

TEST(BetweenRounds, WhatTheShopSellsIsWhatTheNextRoundAndTheNextStartUse) {
  test::TempDir dir;
  using tallowfen::UserData;
  auto user = []() -> UserData& { return UserData::GetInstance(); };
  const int arrows = 5;  // level 1's, before the quiver
  {
    Game game(dir.Path(), true);
    ASSERT_TRUE(game.UntilShown("start"));
    ASSERT_TRUE(game.Click("ok")) << "today's sign-in, offered at launch";
    user().AddCoin(2000 - user().GetCoin());
    ASSERT_TRUE(game.Click("shop"));
    ASSERT_TRUE(game.UntilShown("shop"));
    ASSERT_NE(game.ui.Find("shopPanel"), nullptr);
    // Bow 3, two steps to the right, bought and equipped.
    ASSERT_TRUE(game.Click("right"));
    ASSERT_TRUE(game.Click("right"));
    ASSERT_TRUE(game.Click("coin"));
    EXPECT_EQ(user().GetEquipBow(), 3);
    EXPECT_EQ(user().GetCoin(), 800);
    // On the aids page: the first quiver upgrade, then the ember trail two steps on.
    ASSERT_TRUE(game.Click("tabAids"));
    ASSERT_TRUE(game.Click("coin"));
    EXPECT_EQ(user().GetJiandaiLevel(), 1);
    EXPECT_EQ(user().GetCoin(), 650);
    ASSERT_TRUE(game.Click("right"));
    ASSERT_TRUE(game.Click("right"));
    ASSERT_TRUE(game.Click("coin"));
    EXPECT_EQ(user().GetEquipEffect(), 3);
    EXPECT_EQ(user().GetCoin(), 350);
    ASSERT_TRUE(game.Click("back"));
    ASSERT_TRUE(game.UntilShown("start"));
    EXPECT_EQ(game.ui.Find("shopPanel"), nullptr);

    // The next round: bow 3 in hand, an arrow more in the quiver, and the shot flies with embers.
    SCOPED_TRACE("the round after the shop");
    PlayLevelOne(game);
    if (::testing::Test::HasFatalFailure()) return;
    ExpectHandWithBow(3);
    EXPECT_EQ(tallowfen::GameConfig::GetInstance().ArrowNum, arrows + 1);
    game.Press();
    game.Hold(60);
    game.Release();
    ASSERT_TRUE(game.UntilMessage(tallowfen::MsgDefine::Msg_Shoot, 30));
    game.backend.Step();
    bool ember = false;
    for (auto& h : SceneGame::Current()->arrows)
      if (engine::Node* n = h.Get())
        if (auto* arrow = n->GetComponent<tallowfen::Arrow>(); arrow && arrow->eff) ember |= arrow->eff->Name() == "tuowei1";
    EXPECT_TRUE(ember) << "the arrow in flight trails the ember trail";
  }
  Game again(dir.Path(), true);
  ASSERT_TRUE(again.UntilShown("start"));
  again.backend.RunSeconds(0.6);
  EXPECT_EQ(again.ui.Find("dailyPanel"), nullptr) << "signed in already today";
  EXPECT_EQ(user().GetCoin(), 350);
  EXPECT_EQ(user().GetJiandaiLevel(), 1);
  SCOPED_TRACE("the round after a restart");
  PlayLevelOne(again);
  if (::testing::Test::HasFatalFailure()) return;
  ExpectHandWithBow(3);
  EXPECT_EQ(tallowfen::GameConfig::GetInstance().ArrowNum, arrows + 1);
}

}  // namespace
