/*
 * Builds a small shooting scene on a live runtime, so a test can step frames and look at what the
 * arrow and camera code did. ShotStage fills in the round in GameConfig, creates the nodes and
 * hands them to FakeShotScene, which answers scene queries from its handles and records the hands
 * it was asked to show. Stepping the backend advances the game, while the message watch collects
 * published messages for the search helpers to look through by name.
 */
#pragma once
// A stand-in for the game scene as the arrow and the arrow camera see it: a shooting camera at
// its rest position with FollowTarget, the two hands, the hero, and whatever target a test puts
// up; stepped by the headless backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "camera/CameraComponents.h"
#include "camera/FollowTarget.h"
#include "camera/ShotScene.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "gameplay/GameConfig.h"
#include "platform/PlatformComponents.h"
#include "screens/SceneBase.h"
#include "screens/ScreensComponents.h"

namespace test {

class FakeShotScene : public tallowfen::SceneBase, public tallowfen::ShotScene {
 public:
  engine::Node* GetShootCamera() const override { return camera.Get(); }
  engine::Node* GetJianBa() const override { return jianba.Get(); }
  glm::vec3 GetHandArrowPos(int side) const override {
    return side == OpponentSide ? glm::vec3(-1.0f, 0.7f, -35.5f) : glm::vec3(0.1f, 0.7f, -35.5f);
  }
  void ShowHand(int side) override {
    // A side without a node is still recorded below, so shown lists the requests and not the nodes
    // that became active.
    if (engine::Node* h = (side == OpponentSide ? handPlayer1 : hand).Get()) h->SetActive(true);
    shown.push_back(side);
  }
  void HideHero() override {
    if (engine::Node* h = hero.Get()) h->SetActive(false);
  }

  // ShotStage fills these handles except jianba, which stays empty until a test sets it; GetJianBa
  // returns null until then.
  engine::Handle<engine::Node> camera;
  engine::Handle<engine::Node> jianba;
  engine::Handle<engine::Node> hand;
  engine::Handle<engine::Node> handPlayer1;
  engine::Handle<engine::Node> hero;
  std::vector<int> shown;
};

struct ShotStage {
  // Watching Published events records a message even when no handler is registered for it.
  explicit ShotStage(std::uint64_t seed = 1) : rt(Options(seed)), backend(rt), watch(rt, engine::MessageTrace::Event::Published) {
    tallowfen::RegisterPlatformComponents();
    tallowfen::RegisterScreensComponents();
    tallowfen::RegisterCameraComponents();
    auto& round = Round();
    round.GameMode = tallowfen::GameConfig::SingleMode;
    round.config.id = 1;
    round.config.JianBaDistance = 20.0;
    round.config.JianBaX = 0.0;
    round.BowRangeEnough = true;
    root = engine::Node::Create("SceneGame");
    scene = root->AddComponent<FakeShotScene>();
    engine::Node* cam = engine::Node::Create("ShootCamera", root);
    cam->SetPosition(tallowfen::FollowTarget::ShootRestPos);
    camera = cam->AddComponent<engine::Camera>();
    follow = cam->AddComponent<tallowfen::FollowTarget>();
    scene->camera = cam;
    scene->hand = engine::Node::Create("GG", root);
    scene->handPlayer1 = engine::Node::Create("GG1", root);
    scene->hero = engine::Node::Create("Hero", root);
    scene->hand->SetActive(false);
    scene->handPlayer1->SetActive(false);
    backend.Step();  // the camera takes its rest position
  }

  static engine::RuntimeOptions Options(std::uint64_t seed) {
    engine::RuntimeOptions o;
    o.seed = seed;
    o.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
    return o;
  }

  // A bare target centre (its face in the xy plane through it) at the given place.
  engine::Node* PutCentre(const glm::vec3& at) {
    engine::Node* c = engine::Node::Create("center", root);
    c->SetPosition(at);
    // A second call points the round at the new node; the earlier one stays in the scene.
    Round().JianBaCenter = c;
    return c;
  }

  tallowfen::GameConfig& Round() { return tallowfen::GameConfig::GetInstance(); }
  float TimeScale() { return rt.GetTime().TimeScale(); }
  engine::Node* Cam() { return camera->GetNode(); }

  // Frames (and seconds of game time) until the message is delivered, at most maxFrames.
  int FramesUntil(const std::string& name, int maxFrames = 2000) {
    // The whole log is searched after a step, so a message first published in the third step gives
    // 3, while a name already in the log gives 1 and not 0. The result is -1 when maxFrames steps
    // pass without it.
    for (int i = 1; i <= maxFrames; ++i) {
      backend.Step();
      for (const auto& e : watch.Entries())
        if (e.name == name) return i;
    }
    return -1;
  }
  bool Saw(const std::string& name) const {
    const auto& es = watch.Entries();
    return std::any_of(es.begin(), es.end(), [&](const auto& e) { return e.name == name; });
  }
  std::vector<int> IntsOf(const std::string& name) const {
    std::vector<int> out;
    // The pointer form of any_cast gives null for another payload type, so messages of this name
    // without an int are skipped instead of throwing.
    for (const auto& e : watch.Entries())
      if (e.name == name)
        if (const int* v = std::any_cast<int>(&e.payload)) out.push_back(*v);
    return out;
  }

  // Must stay declared before backend and watch: both are constructed from it, and reverse
  // destruction order ends them while it still exists.
  engine::Runtime rt;
  engine::headless::HeadlessBackend backend;
  engine::headless::MessageWatch watch;
  engine::Node* root = nullptr;
  FakeShotScene* scene = nullptr;
  engine::Camera* camera = nullptr;
  tallowfen::FollowTarget* follow = nullptr;
};

// The tolerance holds per axis, so two accepted points may lie up to about 1.7 times eps apart.
inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace test
