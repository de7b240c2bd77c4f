#pragma once
// A game scene with one target from the shipped templates, stepped by the headless backend, and
// the round state set the way the map or the PVP menus leave it.

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/PlatformComponents.h"
#include "screens/ScreensComponents.h"
#include "targets/TargetsComponents.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "gameplay/GameConfig.h"

namespace test {

struct TargetScene {
  explicit TargetScene(std::uint64_t seed = 1) : rt(Options(seed)), backend(rt) {
    tallowfen::RegisterPlatformComponents();
    tallowfen::RegisterScreensComponents();
    tallowfen::RegisterTargetsComponents();
    auto& round = tallowfen::GameConfig::GetInstance();
    round.GameMode = tallowfen::GameConfig::SingleMode;
    round.config.JianBaDistance = 20.0;
    round.config.JianBaX = 0.0;
    round.JianbaSpeed = 60;
    scene = engine::Node::Create("SceneGame");
  }

  static engine::RuntimeOptions Options(std::uint64_t seed) {
    engine::RuntimeOptions o;
    o.seed = seed;
    return o;
  }

  tallowfen::GameConfig& Round() { return tallowfen::GameConfig::GetInstance(); }

  engine::Node* Build(const std::string& path) {
    return engine::Resources::Instantiate(engine::Resources::Load(path), scene);
  }

  // Publishes and delivers in the next frame.
  void Send(const char* name, std::any data = {}) {
    tallowfen::MSGCenter::GetInstance().RunListener(name, std::move(data));
    backend.Step();
  }

  bool Subscribed(const char* name) {
    auto group = tallowfen::MSGCenter::GetInstance().ContainsId(name);
    return group && group->GroupLength() > 0;
  }

  engine::Runtime rt;
  engine::headless::HeadlessBackend backend;
  engine::Node* scene = nullptr;
};

inline float Dist(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b); }

}  // namespace test
