#pragma once
// The built-in player's trips to the shop. When the level the campaign walk heads for is beyond
// the equipped bow's reach (the round's own weak-bow rule, BowConfig::Reaches) and a bow that
// reaches it is owned or within the purse, the walk turns off to the shop instead of playing the
// level with arrows that fall short: from a round's result panel by Menu and the map's Back to the
// start screen, its Shop button, the Bows page, the arrows to that bow, the action button that
// buys and equips it (or only equips an owned one), and the shop's Back; the start screen's Play
// then leads to the map and the level. A bow out of the purse's reach is not shopped for: the
// walk goes on playing (and dueling) until it is.
//
// It reports one line when it buys or equips ("shop: bought bow 2 (Ash Longbow) for 500, coins
// 4613"). A trip that comes back without the bow is not made again until the purse changes, so
// no screen is walked back and forth for ever.

#include <functional>
#include <string>

#include "engine/Node.h"
#include "game/AutoPress.h"

namespace tallowfen {

class RoundWatch;

class AutoShop {
 public:
  // The most presses one visit of the shop takes (the tab, the arrows, the action, Back) and a
  // margin; a visit that needs more gives up and leaves.
  static constexpr int MostPresses = 8;

  // The bow to shop for before `level` can be played: the cheapest one that reaches it, owned
  // ones counting as free, priced within the purse; 0 when the equipped bow reaches the level or
  // no bow that does is owned or affordable.
  static int BowFor(int level);

  // Off for a play-test duel, which never leaves its stage.
  bool enabled = true;
  std::function<void(const std::string&)> report = [](const std::string&) {};

  // One look at the screens on the way to, in and out of the shop; true while it acts (nothing
  // else then does). `level` is the level the walk heads for.
  bool Step(const RoundWatch& watch, int level, float dt);

  int Presses() const { return press_.Presses(); }

 private:
  // A bow is wanted for the level and the last trip for it did not come back empty at this purse.
  bool Wanted(int level) const;
  bool InShop(engine::Node& shop, int level);
  bool Press(engine::Node* widget) { return press_.Press(widget, dt_); }
  // One step on the way to the shop: the button is looked at and pressed; false when there is no
  // such button to press, and whoever else answers the screen goes on with it.
  bool Towards(engine::Node* button);
  // The visit is over: back to where the shop was opened from.
  void Leave(engine::Node& shop);

  AutoPress press_;
  float dt_ = 0.0f;
  bool visiting_ = false;
  int visitPresses_ = 0;
  // A trip that came back without the bow: the level and purse it was for.
  int failedLevel_ = 0;
  int failedCoins_ = -1;
  // The action button was pressed for this bow; reported once it is equipped.
  int pressedFor_ = 0;
  bool ownedBefore_ = false;
};

}  // namespace tallowfen
