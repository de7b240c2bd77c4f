#pragma once
// Remembers the scene controller of the running scene, so any component can reach it
// (ManagerScene::GetInstance().CurScene).

#include "core/BaseAllSceneSingleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace tallowfen {

class ManagerScene : public BaseAllSceneSingleton<ManagerScene> {
 public:
  // The node of the current scene controller; empty before one is created or after it is gone.
  engine::Handle<engine::Node> CurScene;
};

}  // namespace tallowfen
