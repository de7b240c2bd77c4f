/*
 * Walks from the scene manager to its current node and that node's components; a missing link
 * gives null.
 */
#include "camera/ShotScene.h"

#include "engine/Component.h"
#include "screens/ManagerScene.h"

namespace tallowfen {

ShotScene* ShotScene::Current() {
  ManagerScene* manager = ManagerScene::FindInstance();
  if (!manager) return nullptr;
  engine::Node* node = manager->CurScene.Get();
  if (!node) return nullptr;
  // ShotScene is not itself a Component, so dynamic_cast has to cross over to the interface.
  for (engine::Component* c : node->Components())
    if (auto* scene = dynamic_cast<ShotScene*>(c)) return scene;
  return nullptr;
}

}  // namespace tallowfen
