#pragma once
// An element that swells and shrinks between about 0.9 and 1.1 of its size, at a steady rate per
// second whatever the frame rate.

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tallowfen {

class ImgBreath : public engine::Component {
 public:
  static constexpr float Speed = 0.071f;
  static constexpr float MinScale = 0.9f;
  static constexpr float MaxScale = 1.1f;

  engine::Handle<engine::Node> myTransform;
  float flag = 1.0f;  // +1 growing, -1 shrinking

 protected:
  void Awake() override { myTransform = GetNode(); }
  void Update() override { Breathe(Speed); }
  // One frame of breathing at `speed` scale units per second.
  void Breathe(float speed);
};

}  // namespace tallowfen
