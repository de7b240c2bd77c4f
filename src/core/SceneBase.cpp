/*
 * Stores a waking scene's node in ManagerScene's CurScene, replacing the previous value.
 */
#include "core/SceneBase.h"

#include "core/ManagerScene.h"

namespace tallowfen {

void SceneBase::Awake() { ManagerScene::GetInstance().CurScene = GetNode(); }

}  // namespace tallowfen
