#pragma once
// What every kind of target shows the rest of the round: the face's centre (what the aim and the
// camera look at; the face's plane is the plane of constant z through it, where the aiming
// backdrop stands) and the part an arrow sticks to and travels with.
// Jianba, SpecialJianba, AnimalJianba and the bonus level's rack Jiazi implement it; the arrow
// and the scene ask this, never which kind stands there.

#include "engine/Node.h"

namespace tallowfen {

class Target {
 public:
  virtual ~Target() = default;

  // The face's centre; null while there is none.
  virtual engine::Node* Centre() const = 0;
  // What an arrow that lands on the target sticks to (the sliding face, the falling animal).
  virtual engine::Node* StuckPart() const = 0;
  // The target component on root or below it, or null.
  static Target* On(engine::Node& root);

 protected:
  // Becomes the round's target: its centre is the round state's JianBaCenter from now on.
  void Announce() const;
};

}  // namespace tallowfen
