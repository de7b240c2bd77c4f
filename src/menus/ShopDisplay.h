#pragma once
// Where the shop shows its 3D goods: a display stand ("prefab/shop/stand") set up in the world in
// front of whatever camera draws the view, above the card at the bottom of the screen, with the
// goods' models on it turning slowly (BowAround).

#include <string>

#include "engine/Node.h"

namespace tallowfen {

class ShopDisplay {
 public:
  // The stand stands where half the screen's height spans HalfHeight world units (so the goods
  // take the same share of the screen whatever the camera's field of view), Lift above the view's
  // centre line, between the tabs and the card; the models are scaled to ModelScale there.
  static constexpr float HalfHeight = 1.2f;
  static constexpr float Lift = 0.2f;
  static constexpr float ModelScale = 0.5f;

  // A new stand, placed before the current main camera (at the origin when there is none).
  static engine::Node* CreateStand();
  // A model of the goods on the stand, inactive, turning about its `centre` node when it has one
  // (a bow is laid out for the hand, far from its own origin), else about its root.
  static engine::Node* CreateModel(engine::Node* stand, const std::string& path, const std::string& centre, float scale = 1.0f);
};

}  // namespace tallowfen
