#pragma once
// What the shot's moving parts (the arrow and the arrow camera) need of the game scene, without
// knowing the scene controller itself: the scene implements this and the arrow and camera find it
// as the current scene (ManagerScene). Sides: 1 the player, 2 the PVP opponent.

#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace tallowfen {

class ShotScene {
 public:
  static constexpr int PlayerSide = 1;
  static constexpr int OpponentSide = 2;

  virtual ~ShotScene() = default;

  // The shooting camera's node (carries the camera and FollowTarget); null when there is none.
  virtual engine::Node* GetShootCamera() const = 0;
  // The round's target object; null on a bonus level's rack-less moment or between rounds.
  virtual engine::Node* GetJianBa() const = 0;
  // World position of the arrow nocked in that side's hand.
  virtual glm::vec3 GetHandArrowPos(int side) const = 0;
  // Shows that side's aiming hand for the next shot.
  virtual void ShowHand(int side) = 0;
  // Hides the standing hero model.
  virtual void HideHero() = 0;

  // The current scene controller when it is a shot scene, else null.
  static ShotScene* Current();
};

}  // namespace tallowfen
