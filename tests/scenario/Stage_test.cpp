// The game scene, headless and frame by frame, as a player meets it: the first start taken into
// the tutorial round, a returning player's start view, a play-tested level's stage with the hand
// and its bow, a retry in place, a change of hero, the hand's sway, and the sign-in week when the
// game comes back into focus after midnight.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ShaderRegistry.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateRender.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/GameInstall.h"
#include "engine/headless/MessageWatch.h"
#include "gameplay/GameConfig.h"
#include "platform/NativeHostFactory.h"
#include "platform/SDKManager.h"
#include "scene/Breath.h"
#include "scene/HeroPos.h"
#include "scene/LevelStart.h"
#include "scene/SceneGame.h"
#include "screens/LoadingManager.h"
#include "SkinOf.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tallowfen::GameConfig;
using tallowfen::Breath;
using tallowfen::SceneGame;

// One run of the game on a data folder: a first start, or a player past the tutorial.
struct Stage {
  // Builds the whole game in a fixed order: the runtime on the data folder, the backend that
  // drives it, then the host and the tutorial flag, and InstallGame last. The start-up therefore
  // finds the host and the preference already in place from its first frame. Nothing is loaded
  // when the constructor returns; a test has to run frames, usually through Until or UntilShown.
  Stage(const fs::path& data, bool returning, std::optional<int> level = std::nullopt, const char* host = "none")
      : runtime(Options(data)), backend(runtime) {
    tallowfen::SDKManager::SetHost(tallowfen::NativeHostFactory::Make(host));
    // This flag alone separates the two kinds of player here. With it the game stops at the start
    // view, and without it a fresh data folder goes on into the tutorial's round.
    if (returning) runtime.Prefs().SetInt("PlayerGuide", 1);
    tallowfen::GameStartOptions options;
    options.level = level;
    tallowfen::InstallGame(options);
  }

  // Static because it runs in the initializer list, before the members exist. Assets come from the
  // build folder, while everything the game saves goes to the folder the test passes in, so runs
  // don't share progress.
  static engine::RuntimeOptions Options(const fs::path& data) {
    engine::RuntimeOptions o;
    o.assetsDir = fs::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = data;
    return o;
  }

  // Dereferences the current scene without a check, so call it only after a wait has shown that
  // the scene exists.
  SceneGame& Scene() const { return *SceneGame::Current(); }
  // Steps frames until the condition holds and returns false if it never does within the limit, so
  // wrap it in ASSERT_TRUE. At 60 frames a second the default 1200 frames are 20 seconds of game
  // time.
  bool Until(const std::function<bool()>& condition, int maxFrames = 1200) {
    return backend.RunUntil(condition, maxFrames);
  }
  // The view is up and the loading panel has gone.
  bool UntilShown(const std::string& view) {
    // The loader and the scene don't exist in the first frames, so both pointers are tested before
    // use. Checking curView alone would be too early, as the loading panel can still cover the
    // view.
    return Until([view] {
      const auto* loader = tallowfen::LoadingManager::FindInstance();
      const SceneGame* scene = SceneGame::Current();
      return loader && scene && loader->curView == view && scene->loadingPanel &&
             !scene->loadingPanel->ActiveSelf();
    });
  }
  // Press and release each get a frame of their own, so the game sees the finger down in one frame
  // and up in the next.
  void Tap() {
    backend.Press({540.0f, 900.0f});
    backend.Step();
    backend.Release({540.0f, 900.0f});
    backend.Step();
  }
  // For messages without data. The frame run afterwards lets the checks that follow see the scene
  // once it has been updated.
  void Send(const char* id) {
    tallowfen::MSGCenter::GetInstance().RunListener(id);
    backend.Step();
  }

  // Declared before the backend, which is built from it. Members are destroyed in reverse order,
  // so the runtime also outlives the backend.
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
};

// Compares axis by axis with EXPECT, so a wrong position reports each axis that is off instead of
// stopping at the first.
void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

// Searching backwards from position 0 can only match at the very start, which makes this a prefix
// test. An empty handle gives false. Longer names pass too: "winPanel" also accepts "winPanel1",
// so compare the full name where that matters.
bool NameStarts(const engine::Handle<engine::Node>& node, const std::string& prefix) {
  return node && node->Name().rfind(prefix, 0) == 0;
}

using test::SkinOf;

const glm::vec3 kHeroPlace(0.66f, 0.1f, -36.0f);
const glm::vec3 kStartCameraPlace(4.48f, 1.75f, -38.08f);

TEST(Stage, AFirstStartIsTakenIntoTheTutorialRoundsStage) {
  test::TempDir dir;
  Stage game(dir.Path(), false);
  // The round is built at this point but not entered: isInitedGame comes first, and ruchang
  // follows with the tap below.
  ASSERT_TRUE(game.Until([] { return SceneGame::Current() && SceneGame::Current()->isInitedGame; }));
  SceneGame& scene = game.Scene();
  const GameConfig& round = GameConfig::GetInstance();
  EXPECT_TRUE(SceneGame::isGuide);
  EXPECT_EQ(SceneGame::CurView(), "game");
  EXPECT_EQ(round.config.id, 1);
  EXPECT_EQ(round.JianBa, "prefab/jianba/jianba_guding_1");
  EXPECT_TRUE(NameStarts(scene.cj, "scene-1"));
  EXPECT_TRUE(scene.JianBa);
  EXPECT_TRUE(NameStarts(scene.gamePanel, "guidePanel")) << "the tutorial's HUD";
  EXPECT_FALSE(scene.stageInfoPanel) << "no stage information before the tutorial";
  EXPECT_TRUE(scene.canRuchang);
  ASSERT_TRUE(scene.Hero);
  EXPECT_TRUE(scene.Hero->ActiveInHierarchy());
  ExpectNear(scene.Hero->Position(), kHeroPlace, "hero");
  ASSERT_TRUE(scene.handRoot);
  EXPECT_FALSE(scene.handRoot->ActiveSelf()) << "the hand waits for the shooting view";
  ASSERT_EQ(scene.arrows.size(), 1u);

  // The first touch enters the shooting view: the hand instead of the standing hero.
  ASSERT_TRUE(game.Until([&] { return !scene.loadingPanel->ActiveSelf(); }));
  game.Tap();
  EXPECT_TRUE(scene.ruchang);
  EXPECT_TRUE(scene.handRoot->ActiveSelf());
  EXPECT_FALSE(scene.Hero->ActiveSelf());
  EXPECT_TRUE(scene.ShootCamera->ActiveSelf());
  EXPECT_FALSE(scene.StartCamera->ActiveSelf());
}

TEST(Stage, AReturningPlayerSeesTheStartViewWithTheEquippedHeroStanding) {
  test::TempDir dir;
  Stage game(dir.Path(), true);
  ASSERT_TRUE(game.UntilShown("start"));
  SceneGame& scene = game.Scene();
  EXPECT_FALSE(SceneGame::isGuide);
  EXPECT_TRUE(NameStarts(scene.cj, "scene-3"));
  ASSERT_TRUE(scene.startPanel);
  EXPECT_TRUE(scene.startPanel->ActiveSelf());
  ASSERT_TRUE(NameStarts(scene.Hero, "ready_nan"));
  EXPECT_TRUE(scene.Hero->ActiveInHierarchy());
  ExpectNear(scene.Hero->Position(), kHeroPlace, "hero");
  EXPECT_TRUE(scene.HeroAnimator) << "the standing hero's idle";
  EXPECT_TRUE(scene.StartCamera->ActiveSelf());
  ExpectNear(scene.StartCamera->Position(), kStartCameraPlace, "start camera");
  EXPECT_FALSE(scene.ShootCamera->ActiveSelf());
  EXPECT_FALSE(scene.SightCamera->ActiveSelf());
  // The start view has scenery and a standing hero, but no round has been built behind them.
  EXPECT_FALSE(scene.isInitedGame);
}

TEST(Stage, AViewAskedForWhileAnotherLoadsIsRefusedAndTheFirstIsBuilt) {
  test::TempDir dir;
  Stage game(dir.Path(), true);
  ASSERT_TRUE(game.UntilShown("start"));
  engine::LogCapture log;
  auto& msg = tallowfen::MSGCenter::GetInstance();
  // The view's name is wrapped as a std::string because std::any keeps the exact type it is given;
  // a bare literal would be stored as a const char*.
  msg.RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("shop")));
  // Three frames leave the shop's load under way, so the second request arrives in the middle of
  // it.
  game.backend.RunFrames(3);
  msg.RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("pvp")));
  game.backend.Step();
  EXPECT_TRUE(log.Contains("\"pvp\" asked for while another view is loading"));
  EXPECT_EQ(tallowfen::LoadingManager::GetInstance().nextView, "shop");
  ASSERT_TRUE(game.UntilShown("shop"));
  EXPECT_TRUE(game.Scene().shopPanel);
  EXPECT_FALSE(game.Scene().pvpPanel);
  EXPECT_FALSE(game.Scene().startPanel) << "the start screen went with its view";
  EXPECT_FALSE(game.Scene().Hero->ActiveSelf()) << "the shop hides the standing hero";

  // Once the shop is up, the next view loads as usual.
  msg.RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("pvp")));
  ASSERT_TRUE(game.UntilShown("pvp"));
  EXPECT_TRUE(game.Scene().pvpPanel);
  EXPECT_TRUE(NameStarts(game.Scene().cj, "scene_pvp"));
  EXPECT_TRUE(game.Scene().SightCamera->ActiveSelf());
}

TEST(Stage, Level37BuildsChapterTwosStageAndTheHandHoldsTheEquippedBowAndArrow) {
  test::TempDir dir;
  Stage game(dir.Path(), true, 37);
  // A level passed at the start goes into the shooting view by itself, so this wait needs no tap,
  // unlike the tutorial's round above.
  ASSERT_TRUE(game.Until([] { return SceneGame::Current() && SceneGame::Current()->ruchang; }));
  game.backend.RunFrames(2);  // the hand's first frame builds its look
  SceneGame& scene = game.Scene();
  const GameConfig& round = GameConfig::GetInstance();
  EXPECT_EQ(round.config.id, 37);
  EXPECT_EQ(round.config.Chapter, 2);
  EXPECT_TRUE(tallowfen::UserData::GetInstance().IsLevelUnlock(2, 37)) << "opened for the play-test";
  EXPECT_EQ(round.data.id, 37);
  EXPECT_TRUE(NameStarts(scene.cj, "scene-2"));
  ASSERT_TRUE(scene.JianBa);
  ASSERT_TRUE(round.JianBaCenter);
  // The target's z is the configured distance less PreLen. The check allows half a unit around it.
  const float distance = static_cast<float>(round.config.JianBaDistance) - GameConfig::PreLen;
  EXPECT_NEAR(round.JianBaCenter->Position().z, distance, 0.5f) << "the target at its distance";
  const engine::Node* wall = game.runtime.GetScene().Find("wall", true);
  ASSERT_NE(wall, nullptr);
  EXPECT_GE(wall->Position().z, round.JianBaCenter->Position().z - 0.01f) << "the wall stands with the target";
  EXPECT_NEAR(scene.Water->Position().z, round.JianBaCenter->Position().z, 0.5f) << "the backdrop at the target";

  ASSERT_TRUE(scene.handRoot && scene.hand);
  EXPECT_TRUE(scene.handRoot->ActiveInHierarchy());
  EXPECT_EQ(scene.handRoot->Name(), "GG_");
  const auto* skin = scene.handRoot->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  // SkinOf returns by value, and the const reference keeps that result alive to the end of the
  // test. A template that fails to load gives an empty spec, which the two checks below catch
  // before front() and back() are used.
  const auto& body = SkinOf("prefab/hero/S_nan");
  const auto& bow = SkinOf("prefab/bow/bow_1");
  ASSERT_FALSE(body.pieces.empty());
  ASSERT_FALSE(bow.pieces.empty());
  // One renderer on the hand draws both the body and the bow, so its pieces and materials must add
  // up to those of the two templates.
  EXPECT_EQ(skin->pieces.size(), body.pieces.size() + bow.pieces.size());
  ASSERT_EQ(skin->materials.size(), body.materials.size() + bow.materials.size());
  EXPECT_EQ(skin->materials.front().color, body.materials.front().color) << "the body's materials first";
  EXPECT_EQ(skin->materials.back().color, bow.materials.back().color);
  for (std::size_t i = 0; i < skin->pieces.size(); ++i)
    EXPECT_GE(skin->pieces[i].bone, 0) << "piece " << i << " is bound to a bone of the hand";
  EXPECT_TRUE(engine::ShaderRegistry::Current().Find(tallowfen::Breath::AvatarShader));

  const engine::Node* j = scene.handRoot->FindDeep("J");
  ASSERT_NE(j, nullptr);
  // Exactly one child: a second would mean that another arrow had been put in the hand beside the
  // equipped one.
  ASSERT_EQ(j->ChildCount(), 1);
  EXPECT_EQ(j->Child(0)->Name(), "jian_1");
  ExpectNear(scene.hand->GetHandArrowPos(), j->Position(), "nocked arrow");
  ExpectNear(scene.hand->GetZhunxingPos(), scene.hand->zhunxingTrans->Position(), "sight");

  nlohmann::ordered_json summary;
  tallowfen::AddGameToSummary(summary);
  EXPECT_EQ(summary["level"], 37);
  EXPECT_EQ(summary["view"], "game");
}

TEST(Stage, ARetryRebuildsTheRoundInPlaceWithoutLeakingNodes) {
  test::TempDir dir;
  Stage game(dir.Path(), true, 3);
  ASSERT_TRUE(game.Until([] { return SceneGame::Current() && SceneGame::Current()->ruchang; }));
  // Lets the round settle before the node count is taken, as that count is the baseline for both
  // retries.
  game.backend.RunFrames(30);
  SceneGame& scene = game.Scene();
  // Raw addresses kept to tell one node from another. Scenery, target and hand must be the very
  // same nodes after a retry, not equal copies.
  const engine::Node* scenery = scene.cj.Get();
  const engine::Node* target = scene.JianBa.Get();
  const engine::Node* hand = scene.handRoot.Get();
  const engine::Node* arrow = scene.arrows.at(0).Get();
  const std::size_t nodes = game.runtime.GetScene().NodeCount();

  // The second pass starts from a round that has itself been retried and entered again, so nodes
  // left behind by each retry would show up as a growing count.
  for (int retry = 0; retry < 2; ++retry) {
    game.Send(tallowfen::MsgDefine::Msg_Retry);
    game.backend.RunFrames(2);
    // A retry goes back to the standing hero with the round already built, and waits for a touch
    // even though this level entered the shooting view by itself at the start.
    EXPECT_FALSE(scene.ruchang);
    EXPECT_TRUE(scene.isInitedGame);
    EXPECT_EQ(scene.cj.Get(), scenery);
    EXPECT_EQ(scene.JianBa.Get(), target);
    EXPECT_EQ(scene.handRoot.Get(), hand);
    ASSERT_EQ(scene.arrows.size(), 1u);
    EXPECT_NE(scene.arrows[0].Get(), arrow) << "a new arrow";
    EXPECT_TRUE(scene.Hero->ActiveSelf());
    ExpectNear(scene.Hero->Position(), kHeroPlace, "hero after a retry");
    // The new arrow must take the place of the old one. Had the old one stayed in the scene, the
    // count would be one higher after each retry.
    EXPECT_EQ(game.runtime.GetScene().NodeCount(), nodes) << "retry " << retry;
    game.Tap();
    EXPECT_TRUE(scene.ruchang) << "the next touch enters the shooting view again";
    game.backend.RunFrames(2);
  }
}

TEST(Stage, TheEndOfRoundPanelIsTheOneWithTheHostsAdvertWhenItHasOne) {
  struct Case {
    const char* host;
    const char* win;
    const char* lose;
  };
  // Each host gets its own data folder and its own game, because the host is chosen before the
  // game is installed. The "sim" host stands for one with an advert, "none" for one without.
  for (const Case c : {Case{"none", "winPanel", "losePanel"}, Case{"sim", "winPanel1", "losePanel1"}}) {
    test::TempDir dir;
    Stage game(dir.Path(), true, 3, c.host);
    ASSERT_TRUE(game.Until([] { return SceneGame::Current() && SceneGame::Current()->ruchang; }));
    SceneGame& scene = game.Scene();
    engine::headless::MessageWatch sent(game.runtime, engine::MessageTrace::Event::Published);
    // Taken before the panel opens so that the check is on the increase of one, whatever the count
    // was by then.
    const int over = tallowfen::SDKManager::overNum();

    game.Send(tallowfen::MsgDefine::Msg_ShowLose);
    ASSERT_TRUE(NameStarts(scene.losePanel, c.lose)) << c.host;
    // The full name is needed here, as the prefix check above would also accept "losePanel1" where
    // "losePanel" is wanted.
    EXPECT_EQ(std::string(scene.losePanel->Name()), c.lose);
    EXPECT_EQ(scene.losePanel->Parent(), scene.UIRoot.Get());
    EXPECT_EQ(scene.losePanel->SiblingIndex(), 2) << "above the HUD and the stage information";
    EXPECT_EQ(tallowfen::SDKManager::overNum(), over + 1);
    EXPECT_TRUE(sent.Saw(tallowfen::MsgDefine::PLAY_EFFECT));
    EXPECT_TRUE(sent.Saw(tallowfen::MsgDefine::Msg_GameUIRefresh));

    game.Send(tallowfen::MsgDefine::Msg_ShowWin);
    ASSERT_TRUE(scene.winPanel) << c.host;
    EXPECT_EQ(std::string(scene.winPanel->Name()), c.win);
    // The win panel goes to the same index, although the lose panel was put there a moment ago.
    EXPECT_EQ(scene.winPanel->SiblingIndex(), 2);

    // Leaving the round takes its panels with it.
    tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("map")));
    // One frame is enough: the round is taken down as the view is left, before the map has
    // finished loading.
    game.backend.Step();
    EXPECT_FALSE(scene.winPanel);
    EXPECT_FALSE(scene.losePanel);
    EXPECT_FALSE(scene.isInitedGame);
    EXPECT_FALSE(scene.handRoot);
    EXPECT_TRUE(scene.arrows.empty());
    ASSERT_TRUE(game.UntilShown("map"));
    EXPECT_TRUE(scene.bigMapPanel);
    nlohmann::ordered_json summary;
    tallowfen::AddGameToSummary(summary);
    EXPECT_TRUE(summary["level"].is_null());
  }
}

TEST(Stage, APvpMatchBuildsTheArenaAndBothHandsAndEntersAtOnce) {
  test::TempDir dir;
  Stage game(dir.Path(), true);
  ASSERT_TRUE(game.UntilShown("start"));
  GameConfig& round = GameConfig::GetInstance();
  const auto* stage = tallowfen::GameData::GetInstance().pvpData.Find(1);
  ASSERT_NE(stage, nullptr);
  // The match is set up by hand: mode, stage, target and the other side's equipment. All of it
  // must be in place before the message below, since the round is built from these fields.
  round.GameMode = GameConfig::PvpMode;
  round.pvpConfig = *stage;
  round.JianBa = tallowfen::TargetPathFor(stage->JianbaMode, 0);
  round.PlayerData.EquipHero = 2;
  round.PlayerData.EquipBow = 2;
  round.PlayerData.EquipArrow = 3;
  round.RandomBulls();
  tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("game")));
  ASSERT_TRUE(game.Until([] { return SceneGame::Current()->ruchang; }));
  game.backend.RunFrames(2);
  SceneGame& scene = game.Scene();
  EXPECT_TRUE(NameStarts(scene.cj, "scene_pvp"));
  EXPECT_TRUE(NameStarts(scene.gamePanel, "gamePanelPVP"));
  EXPECT_FALSE(scene.stageInfoPanel);
  ASSERT_TRUE(scene.handRoot && scene.handRootPlayer1 && scene.hand && scene.handPlayer1);
  EXPECT_EQ(scene.handPlayer1->Mode, 2);
  // Either side may have the first turn, so the checks below follow the turn instead of assuming
  // one.
  const bool mine = round.turn == 1;
  EXPECT_EQ(scene.handRoot->ActiveSelf(), mine);
  EXPECT_EQ(scene.handRootPlayer1->ActiveSelf(), !mine);
  EXPECT_EQ(scene.arrows.size(), 1u);
  // Whichever hand is shown first wears its side's equipment.
  const Breath& shown = mine ? *scene.hand : *scene.handPlayer1;
  ASSERT_TRUE(shown.arrow);
  // The player still has arrow 1 from the fresh start, while the other side was given arrow 3
  // above, so the name shows whose equipment the hand took.
  EXPECT_EQ(shown.arrow->Name(), mine ? "jian_1" : "jian_3");
  if (!mine) {
    EXPECT_NEAR(scene.handRootPlayer1->Position().x, -1.0f, 1e-3) << "beside the player's place";
  }
}

TEST(Stage, ChangingHeroSwapsTheStandingModelAndTheHandsBody) {
  test::TempDir dir;
  Stage game(dir.Path(), true);
  ASSERT_TRUE(game.UntilShown("start"));
  SceneGame& scene = game.Scene();
  const engine::Node* male = scene.Hero.Get();

  // Nothing has been equipped since the start, so this message must leave the same node standing
  // instead of building an equal one.
  game.Send(tallowfen::MsgDefine::Msg_ChangeHero);
  EXPECT_EQ(scene.Hero.Get(), male) << "the hero already standing is kept";

  tallowfen::UserData::GetInstance().UnlockHero(2);  // bought in the shop
  tallowfen::UserData::GetInstance().EquipHero(2);
  game.Send(tallowfen::MsgDefine::Msg_ChangeHero);
  game.backend.RunFrames(2);
  ASSERT_TRUE(NameStarts(scene.Hero, "ready_nv"));
  EXPECT_EQ(scene.Hero->GetComponentInChildren<tallowfen::HeroPos>(true)->sex, 2);
  EXPECT_EQ(game.runtime.GetScene().Find("ready_nan", true), nullptr) << "the old hero is gone";
  ExpectNear(scene.Hero->Position(), kHeroPlace, "the new hero");

  // The next round's hand wears the female archer's sleeves.
  ASSERT_TRUE(tallowfen::PrepareLevel(2));
  // PrepareLevel has to come before this message, as it chooses the level that the "game" view
  // builds.
  tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_GoTo, std::any(std::string("game")));
  ASSERT_TRUE(game.UntilShown("game"));
  game.Send(tallowfen::MsgDefine::Msg_StartAnim);  // the stage information closes
  game.Tap();
  ASSERT_TRUE(scene.ruchang);
  game.backend.RunFrames(2);
  const auto* skin = scene.handRoot->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  const auto& body = SkinOf("prefab/hero/S_nv");
  ASSERT_FALSE(body.materials.empty());
  // The body's materials come first in the hand's list, so the front one tells whose sleeves it
  // wears.
  EXPECT_EQ(skin->materials.front().color, body.materials.front().color);
}

// Degrees in -180 … 180.
float Signed(float degrees) {
  while (degrees > 180.0f) degrees -= 360.0f;
  while (degrees < -180.0f) degrees += 360.0f;
  // Angles wrap at a full turn, so a small move can look huge. From 359.9 to 0.1 the raw
  // difference is -359.8, which comes out as 0.2.
  return degrees;
}

TEST(Stage, TheHandsSwayMovesInDiagonalLegsOfItsSpeedAndLength) {
  test::TempDir dir;
  Stage game(dir.Path(), true, 3);
  ASSERT_TRUE(game.Until([] { return SceneGame::Current() && SceneGame::Current()->ruchang; }));
  game.backend.RunFrames(2);
  tallowfen::Breath& hand = *game.Scene().hand;
  engine::Node& node = *game.Scene().handRoot;
  // Has to be above zero for the drawing case, because a drawing hand with no breath doesn't sway,
  // as the end of this test shows.
  GameConfig::GetInstance().breathLimite = 45;
  const float dt = static_cast<float>(game.backend.Dt());

  struct Case {
    bool drawing;
    float speed;  // degrees per second on each axis
    float leg;    // seconds
  };
  // At 60 frames a second the idle hand turns 0.3 / 60 = 0.005 degrees per frame on each axis, in
  // legs of 30 frames. The drawing hand turns 0.0075 degrees, in legs of 60 frames.
  for (const Case c : {Case{false, 0.3f, 0.5f}, Case{true, 0.45f, 1.0f}}) {
    // Both cases start from a reset angle and a leg clock at zero, so nothing of the first case's
    // sway carries over into the second.
    hand.ResetAngle();
    hand.counter = 0.0f;
    hand.Ctrl(c.drawing);
    glm::vec3 last = node.LocalEulerAngles();
    glm::vec2 direction(0.0f);
    int legs = 0;
    int lastLegStart = -1;
    float farthest = 0.0f;
    for (int frame = 0; frame < 3600; ++frame) {  // 60 s
      game.backend.Step();
      const glm::vec3 now = node.LocalEulerAngles();
      const glm::vec2 step(Signed(now.x - last.x), Signed(now.y - last.y));
      last = now;
      // The same size of step on both axes is what makes each leg diagonal. Only the sign may
      // differ, hence the absolute values.
      ASSERT_NEAR(std::abs(step.x), c.speed * dt, 1e-3) << "frame " << frame;
      ASSERT_NEAR(std::abs(step.y), c.speed * dt, 1e-3) << "frame " << frame;
      const glm::vec2 d(step.x > 0 ? 1.0f : -1.0f, step.y > 0 ? 1.0f : -1.0f);
      // A leg has just begun when the hand's leg clock shows one frame.
      const bool legStart = std::abs(hand.counter - dt) < 1e-5f;
      // The direction starts as zero, which no real step equals, so the first frame always looks
      // like a turn and is left out. A new leg may keep the old direction, so only the reverse is
      // checked: a turn needs a new leg.
      if (d != direction && frame > 0) {
        EXPECT_TRUE(legStart) << "a turn in the middle of a leg at frame " << frame;
      }
      if (legStart) {
        if (lastLegStart >= 0) {
          // Measured from one leg's start to the next, with one and a half frames of slack, as a
          // leg can only end on a whole frame.
          EXPECT_NEAR((frame - lastLegStart) * dt, c.leg, dt * 1.5f) << "leg " << legs;
        }
        lastLegStart = frame;
        ++legs;
      }
      direction = d;
      farthest = std::max({farthest, std::abs(Signed(now.x)), std::abs(Signed(now.y))});
    }
    EXPECT_GT(legs, 10) << "the sway keeps turning";
    // The limit is the angle reached if every leg went the same way for the whole minute: 18
    // degrees idle, 27 degrees drawing.
    EXPECT_LE(farthest, c.speed * 60.0f) << "never faster than its speed";
  }

  // Drawing with no breath at all holds the hand still.
  GameConfig::GetInstance().breathLimite = 0;
  hand.counter = 0.0f;
  hand.Ctrl(true);
  const glm::vec3 before = node.LocalEulerAngles();
  // Ten seconds, the length of ten drawing legs, so a sway that was merely late to start would
  // still be noticed.
  game.backend.RunFrames(600);
  ExpectNear(node.LocalEulerAngles(), before, "no breath");
}

// Local time, counted from 1 March 2026 as day 0 (tm_mon starts at 0, so 2 is March). Day 7 is
// thus 8 March. A tm_isdst of -1 leaves it to mktime to work out whether summer time applies.
std::time_t At(int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 1 + day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(Stage, FocusRegainedAfterMidnightStartsANewSignInWeek) {
  test::TempDir dir;
  Stage game(dir.Path(), true);
  ASSERT_TRUE(game.UntilShown("start"));
  tallowfen::UserData& user = tallowfen::UserData::GetInstance();
  // The clock moves first, so the new time is already there when focus comes back. Focus is
  // dropped before it is given again, with a frame after each change, so the game goes through a
  // real loss and return.
  auto refocus = [&](std::time_t now) {
    game.runtime.GetClock().SetFixed(now);
    game.runtime.SetApplicationFocus(false);
    game.backend.Step();
    game.runtime.SetApplicationFocus(true);
    game.backend.Step();
  };
  // Claims on seven days in a row, 1 to 7 March at 20:00, which fills the week without a missed
  // day.
  for (int day = 0; day < 7; ++day) {
    refocus(At(day, 20, 0));
    user.Sign();
  }
  // Still the day of the seventh claim: a full week must keep its marks until the date changes,
  // even when focus returns.
  refocus(At(6, 23, 59));
  for (int d = 1; d <= 7; ++d) EXPECT_TRUE(user.userData.SignData.at(d).sign) << "day " << d << " kept";

  // Two minutes later the date is 8 March, so the week starts over at day 1 with all seven marks
  // cleared.
  refocus(At(7, 0, 1));
  EXPECT_EQ(user.GetSignDayIndex(), 1);
  for (int d = 1; d <= 7; ++d) EXPECT_FALSE(user.userData.SignData.at(d).sign) << "day " << d << " of the new week";
}

}  // namespace
