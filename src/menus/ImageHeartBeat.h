#pragma once
// An element that beats like a heart: once a second it jumps to 1.2 of its size and back.

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tallowfen {

class ImageHeartBeat : public engine::Component {
 public:
  static constexpr float Pause = 1.0f;
  static constexpr float BeatScale = 1.2f;
  static constexpr float BeatTime = 0.2f;

  engine::Handle<engine::Node> myTransform;

 protected:
  void Start() override;
};

}  // namespace tallowfen
