#pragma once
// Hands the native side's answers to the scene: the object is found by name, the method by the
// receivers on it. Runs on the game thread, from a frame update.

#include <vector>

#include "platform/NativeMessage.h"

namespace engine {
class Scene;
}

namespace tallowfen {

class NativeDispatcher {
 public:
  // False (with a log line) when no active object of that name has a receiver for the method.
  static bool Deliver(engine::Scene& scene, const NativeMessage& message);
  static void DeliverAll(engine::Scene& scene, const std::vector<NativeMessage>& messages);
};

}  // namespace tallowfen
