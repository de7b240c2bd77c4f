#pragma once
// A built-in player for demos and soak runs. It plays through the same input a person gives:
// it touches to enter the shooting view, presses to draw, drags like a player watching the sight
// drift towards the target's centre (allowing for the wind), holds, and lets go; at the end of a
// round it takes the next level after a win and tries again after a loss, closing the panels on
// the way the way their buttons would. SKILL (0 … 1) sets how far from the centre it is content
// to aim: 1 aims at the centre itself, 0 anywhere on the face.
//
// It reports one line per shot and one per round through `report`.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tallowfen {

class SceneGame;
class Gift;

class AutoPlayer : public engine::Component {
 public:
  static constexpr float DefaultSkill = 0.7f;

  float skill = DefaultSkill;
  std::function<void(const std::string&)> report;

  int Shots() const { return shots_; }
  int Rounds() const { return rounds_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  enum class Phase { Idle, Drawing };

  void OnReady();
  // Closes an end-of-round panel the way its button does and starts the next round.
  bool HandlePanels(SceneGame& scene);
  void ReportRound(SceneGame& scene, bool won);
  void BeginShot(SceneGame& scene);
  void Steer(SceneGame& scene);
  void Tap(glm::vec2 at);
  glm::vec2 Screen() const;
  // What this shot is meant to hit: the target's centre, or on a bonus level a gift box.
  glm::vec3 Mark(SceneGame& scene, engine::Node& centre);
  // The first level not yet won in the last chapter opened, for a run without --level.
  static int NextLevelToPlay();

  MsgSubscriptions subs_;
  engine::Handle<Gift> box_;
  Phase phase_ = Phase::Idle;
  float wait_ = 0.0f;        // seconds before the next step
  float held_ = 0.0f;        // seconds drawn so far
  float steady_ = 0.0f;      // seconds the sight has stayed on the mark
  glm::vec2 aimError_{0.0f}; // where on the face this shot is meant to go, from the centre
  glm::vec2 finger_{0.0f};
  float windAtRelease_ = 0.0f;
  int totalAtRelease_ = 0;
  bool released_ = false;
  bool roundReported_ = false;
  int shots_ = 0;
  int rounds_ = 0;
};

}  // namespace tallowfen
