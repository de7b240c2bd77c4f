#pragma once
// Keeps a display model in the shop slowly spinning on the spot. The step is per frame, not per
// second, so the spin follows the frame rate like the original display stand did.

#include "engine/Component.h"

namespace tallowfen {

class BowAround : public engine::Component {
 public:
  static constexpr float DegreesPerFrame = 3.0f;

 protected:
  void Update() override;
};

}  // namespace tallowfen
