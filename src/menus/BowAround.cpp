/*
 * Each update turns the node 3 degrees about its own Y axis, so 120 updates make a full turn.
 */
#include "menus/BowAround.h"

#include "engine/Node.h"

namespace tallowfen {

void BowAround::Update() {
  if (engine::Node* node = GetNode()) node->Rotate(glm::vec3(0.0f, DegreesPerFrame, 0.0f), engine::Space::Self);
}

}  // namespace tallowfen
