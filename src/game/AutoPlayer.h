#pragma once
// A built-in player for demos and soak runs. It plays through the same input a person gives:
// on the screens around the rounds it presses their buttons (AutoMenus: the start screen, the
// map, into the next level to play, the stage card; AutoPanels: the round's panels, the next
// level after a win, another try after a loss, the tutorials; AutoDuel: a duel's menus and
// result, and when to play one; AutoShop: the bow the next level needs, bought and equipped in
// the shop); in a round it touches to enter
// the shooting view, presses to draw, drags like a player watching the sight drift towards the
// target's centre (allowing for the wind), holds, and lets go. A fresh install's first-play
// tutorial is played through like a round. SKILL (0 … 1) sets how far from the centre it is
// content to aim: 1 aims at the centre itself, 0 anywhere on the face.
//
// It reports one line per shot and one per round through `report`.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/MsgSubscription.h"
#include "engine/Component.h"
#include "game/AutoDuel.h"
#include "game/AutoMenus.h"
#include "game/AutoPanels.h"
#include "game/AutoShop.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tallowfen {

class RoundWatch;
class Gift;

class AutoPlayer : public engine::Component {
 public:
  static constexpr float DefaultSkill = 0.7f;

  float skill = DefaultSkill;
  std::function<void(const std::string&)> report;
  // A duel was asked for on the command line: its result is answered with Rematch, again and again.
  bool playTestDuel = false;

  int Shots() const { return shots_; }
  int Rounds() const { return rounds_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class Phase { Idle, Drawing };

  void OnReady();
  // One line when a round's result panel first shows.
  void NoteRoundEnd(const RoundWatch& watch);
  void BeginShot(const RoundWatch& watch);
  void Steer(const RoundWatch& watch);
  void Tap(glm::vec2 at);
  glm::vec2 Screen() const;
  // What this shot is meant to hit: the target's centre, or on a bonus level a gift box.
  glm::vec3 Mark(const RoundWatch& watch, engine::Node& centre);
  // Where the walk through the map heads: the last level opened in the last chapter opened, or,
  // once that chapter's last level is won and the next chapter still wants stars, the chapter's
  // first level with stars still to win.
  static int NextLevelToPlay();

  AutoMenus menus_;
  AutoPanels panels_;
  MsgSubscriptions subs_;
  AutoDuel duel_;
  AutoShop shop_;
  engine::Handle<Gift> box_;
  Phase phase_ = Phase::Idle;
  float wait_ = 0.0f;        // seconds before the next step
  float held_ = 0.0f;        // seconds drawn so far
  float steady_ = 0.0f;      // seconds the sight has stayed on the mark
  glm::vec2 aimError_{0.0f}; // where on the face this shot is meant to go, from the centre
  glm::vec2 finger_{0.0f};
  // Last frame's sight and mark on screen and the turn the finger asked for (pixels per second).
  glm::vec2 lastSight_{0.0f}, lastMark_{0.0f}, lastTurn_{0.0f};
  bool tracking_ = false;
  float windAtRelease_ = 0.0f;
  int totalAtRelease_ = 0;
  bool released_ = false;
  bool roundReported_ = false;
  int shots_ = 0;
  int rounds_ = 0;
  int presses_ = 0;  // buttons pressed on the screens so far
};

}  // namespace tallowfen
