/*
 * Awake hands this node to ManagerScene, so a controller created later takes the place of the
 * earlier one.
 */
#include "screens/SceneBase.h"

#include "screens/ManagerScene.h"

namespace tallowfen {

void SceneBase::Configure(const engine::TemplateSettings& settings) {
  SceneName = settings.String("SceneName", SceneName);
}

void SceneBase::Awake() { ManagerScene::GetInstance().CurScene = GetNode(); }

}  // namespace tallowfen
