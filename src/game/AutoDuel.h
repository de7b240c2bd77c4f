#pragma once
// The built-in player's part in duels. The shots themselves are the built-in player's as in any
// round (it shoots only once its turn's banner has gone; the opponent's turns are the game's);
// this is the rest: which stage to play and when, the PVP menu (the carousel turned to that
// stage, then Play), the matching (waited out), the shortage prompt (closed), and the result
// panel, read and reported ("duel N: stage S won 48 to 41, coins +100") and answered with
// Rematch or Menu.
//
// When it plays: with --pvp STAGE it plays that stage's duel and answers every result with
// Rematch (free: the same stage against the opponent's same plan). In the campaign it plays one
// duel after every `CampaignEvery`-th round it has finished, when a stage fits (StageToPlay): from
// that round's result panel it goes by Menu, the map's Back and the start screen's duel button to
// the PVP menu; after the duel, Menu and the PVP menu's Back bring it to the start screen, and
// the campaign walk goes on from there.

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "game/AutoPress.h"

namespace tallowfen {

class RoundWatch;

class AutoDuel {
 public:
  static constexpr int CampaignEvery = 5;
  // Seconds the result panel is looked at before its button is pressed.
  static constexpr float ReadResult = 1.5f;

  // The round state is a duel's.
  static bool InDuel();
  // In a duel, the player's turn has begun (its banner has gone) and a shot may start.
  static bool PlayersTurn(const RoundWatch& watch);
  // What a report line names: "level 7", or "duel stage 2".
  static std::string Where();
  // The stage a campaign duel is played on: the highest one whose distance the equipped bow
  // reaches and whose fee is at most half the purse; 0 when none is.
  static int StageToPlay();
  // The campaign walk plays a duel after this many finished rounds.
  static bool DueAfter(int roundsFinished) { return roundsFinished > 0 && roundsFinished % CampaignEvery == 0; }

  // Set: the walk is on its way to a duel of this stage; 0: no duel wanted.
  int wanted = 0;
  // The campaign's rule, after a round it has finished: a duel is wanted when one is due and a
  // stage fits.
  void AfterRound(int roundsFinished);
  // The result panel is answered with Rematch; otherwise with Menu, and the PVP menu with Back.
  bool rematch = false;
  std::function<void(const std::string&)> report = [](const std::string&) {};

  // One look at the duel's own screens; true while one of them is up (nothing else then acts).
  bool Step(const RoundWatch& watch, float dt);

  int Duels() const { return duels_; }
  int Presses() const { return press_.Presses(); }

 private:
  bool OnResult(engine::Node& panel);
  bool OnMenu(engine::Node& menu);
  // On the way from a finished round to the PVP menu.
  bool TowardsDuel(const RoundWatch& watch);
  bool Press(engine::Node* widget) { return press_.Press(widget, dt_); }

  AutoPress press_;
  float dt_ = 0.0f;
  float read_ = 0.0f;  // seconds left looking at the result
  engine::Handle<engine::Node> reported_;  // the result panel already reported
  int duels_ = 0;
};

}  // namespace tallowfen
