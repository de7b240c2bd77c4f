#pragma once
// The round as an observer sees it: the built-in player, the monkey, the run's summary, the
// benchmarks and the tests read the game scene through this face and act only through input, as
// a player does. Everything here only reads: nothing moves, nothing is sent, no state changes.
//
//   if (const RoundWatch* watch = RoundWatch::Current())
//     if (watch->Phase() == RoundPhase::Ready) ...

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace tallowfen {

class SceneGame;

// Where the round stands, in the order a shot goes through it.
enum class RoundPhase {
  None,      // no round's objects (a menu, or a round still loading)
  Standing,  // built; the hero stands until the shooting view is entered
  Ready,     // in the shooting view, a draw may start (the player's, in a duel on its turn)
  Drawing,   // a draw is in progress
  Released,  // the shot is away (or the turn is the opponent's): wait for the next
};

// The screens and panels the scene keeps by name.
enum class Screen { Loading, Start, Shop, Pvp, BigMap, StageInfo, Hud, Win, Lose, Pause };

class RoundWatch {
 public:
  explicit RoundWatch(const SceneGame& scene) : scene_(scene) {}
  RoundWatch(const RoundWatch&) = delete;
  RoundWatch& operator=(const RoundWatch&) = delete;

  // The face of the running game scene, or null when there is none.
  static const RoundWatch* Current();

  RoundPhase Phase() const;
  bool Built() const;            // the round's objects exist
  bool InShootingView() const;   // the shooting view has been entered for this round
  bool MayEnter() const;         // a touch may enter the shooting view
  bool MayShoot() const;         // a shot may start (none is away)
  bool TurnStarted() const;      // a duel: this turn's banner has gone
  int Turn() const;              // a duel: 1 the player's turn, 2 the opponent's

  // ---- the draw --------------------------------------------------------------------------------
  bool Drawing() const;
  glm::vec2 Anchor() const;      // the drag's anchor, screen pixels; (-999, -999) when none
  glm::vec2 Finger() const;      // the latest touch sample; (-999, -999) when none
  float Held() const;            // drawing time counted so far, seconds
  float DrawTimeLeft() const;    // until the draw releases itself
  // Where the sight's line from the shooting camera meets the aiming backdrop as it stands,
  // before the wind; the line's far end when it meets nothing.
  glm::vec3 SightPoint() const;

  // An arrow of this round is in the air.
  bool ArrowFlying() const;

  engine::Node* ShootingCamera() const;
  engine::Node* Target() const;  // the round's target (a bonus level's rack)
  bool Tutorial() const;         // the first-play tutorial has not been finished
  bool PlayTest() const;         // the round was asked for on the command line

  // ---- what is on screen -------------------------------------------------------------------------
  // The screen's node while it is shown and not on its way out; null otherwise.
  engine::Node* Shown(Screen screen) const;
  // The screen's node whether shown or not; null when there is none.
  engine::Node* Node(Screen screen) const;
  engine::Node* UiRoot() const;  // parent of every panel
  // The view names the loader is showing or loading ("" before it exists).
  static std::string View();

  // ---- the run so far -------------------------------------------------------------------------------
  int Shots() const;      // releases of either side
  int Rounds() const;     // rounds played to their end (duels included)
  int LastScore() const;  // the last finished round's score (its total on a loss)
  bool LastWon() const;
  int Duels() const;      // duels played to their result
  int DuelsWon() const;   // of which won or drawn

 private:
  const SceneGame& scene_;
};

}  // namespace tallowfen
