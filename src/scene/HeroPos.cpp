/*
 * Puts the hero and the start camera at fixed places, both shifted by the same -PreLen along z, so
 * the view of the hero stays the same for any PreLen. Start does it once, Msg_HeroPos again.
 */
#include "scene/HeroPos.h"

#include "core/MsgDefine.h"
#include "gameplay/GameConfig.h"
#include "scene/SceneGame.h"

namespace tallowfen {

void HeroPos::Configure(const engine::TemplateSettings& settings) { sex = settings.Int("sex", sex); }

void HeroPos::Awake() { subscriptions_.Add(MsgDefine::Msg_HeroPos, this, &HeroPos::SetPos); }

void HeroPos::Start() {
  if (SceneGame* scene = SceneGame::Current()) StartCamera = scene->StartCamera;
  SetPos();
}

void HeroPos::SetPos() {
  const glm::vec3 back(0.0f, 0.0f, -GameConfig::PreLen);
  GetNode()->SetPosition(HeroPlace + back);
  if (engine::Node* camera = StartCamera.Get()) camera->SetPosition(CameraPlace + back);
}

}  // namespace tallowfen
