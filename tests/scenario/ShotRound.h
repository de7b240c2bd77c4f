#pragma once
// A round of the real game, headless: the game installed on a fresh data folder straight into a
// level (as --level does), stepped frame by frame and played with scripted touches.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "scene/Arrow.h"
#include "scene/Breath.h"
#include "scene/SceneGame.h"
#include "support/TempDir.h"

namespace test {

struct ShotRound {
  // `data`: the data folder of an earlier run (the game started anew); a fresh one when empty.
  explicit ShotRound(int level, std::uint64_t seed = 1, std::optional<float> autoplay = std::nullopt,
                     const std::filesystem::path& data = {})
      : runtime(Options(data.empty() ? dir.Path() : data, seed)),
        backend(runtime),
        watch(runtime, engine::MessageTrace::Event::Published) {
    tallowfen::GameStartOptions start;
    // 0: the ordinary start view, as for a player who has done the tutorial.
    if (level > 0)
      start.level = level;
    else
      runtime.Prefs().SetInt("PlayerGuide", 1);
    start.autoplay = autoplay;
    start.report = [this](const std::string& line) { lines.push_back(line); };
    tallowfen::InstallGame(start);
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
  glm::vec2 ScreenCentre() const { return {540.0f, 960.0f}; }

  // Until the shooting view is up and a shot may begin.
  bool RunUntilReadyToShoot(int maxFrames = 1500) {
    return backend.RunUntil(
        [] {
          auto* s = tallowfen::SceneGame::Current();
          return s && s->isInitedGame && s->ruchang && s->canOp && s->hand && s->hand->GetNode()->ActiveInHierarchy();
        },
        maxFrames);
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

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : watch.Entries()) out.push_back(e.name);
    return out;
  }
  int Count(const std::string& name) const {
    const auto& es = watch.Entries();
    return static_cast<int>(std::count_if(es.begin(), es.end(), [&](const auto& e) { return e.name == name; }));
  }
  std::vector<glm::vec3> AimPoints() const {
    std::vector<glm::vec3> out;
    for (const auto& e : watch.Entries())
      if (e.name == tallowfen::MsgDefine::Msg_HitPos)
        if (const auto* p = std::any_cast<glm::vec3>(&e.payload)) out.push_back(*p);
    return out;
  }

  // Holds the press for `seconds`, the finger moving a pixel back and forth (a finger that
  // rests sends no moves), then lets go.
  void Draw(float seconds, glm::vec2 drag = {0.0f, 0.0f}, int pointer = 0) {
    const glm::vec2 at = ScreenCentre();
    backend.Press(at, pointer);
    backend.Step();
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
      backend.Move(at + drag + glm::vec2(static_cast<float>(i % 2), 0.0f), pointer);
      backend.Step();
    }
    backend.Release(at + drag, pointer);
    backend.Step();
  }

  // Where the sight's line meets the plane of the target's face right now.
  glm::vec3 SightOnFace() {
    auto& s = Scene();
    const glm::vec3 eye = s.ShootCamera->Position();
    const glm::vec3 dir = glm::normalize(s.hand->GetZhunxingPos() - eye);
    const float z = Round().JianBaCenter->Position().z;
    return eye + dir * ((z - eye.z) / dir.z);
  }

  std::vector<tallowfen::Arrow*> Arrows() {
    std::vector<tallowfen::Arrow*> out;
    for (auto& h : Scene().arrows)
      if (engine::Node* n = h.Get())
        if (auto* a = n->GetComponent<tallowfen::Arrow>()) out.push_back(a);
    return out;
  }

  TempDir dir;
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::headless::MessageWatch watch;
  std::vector<std::string> lines;
};

}  // namespace test
