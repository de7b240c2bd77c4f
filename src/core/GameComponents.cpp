#include "core/GameComponents.h"

#include "core/LoadingPanel.h"
#include "core/SceneBase.h"
#include "engine/ComponentRegistry.h"
#include "platform/ButtonSound.h"
#include "targets/ColorSwitch.h"
#include "targets/Gift.h"
#include "targets/Jiazi.h"

namespace tallowfen {

void RegisterGameComponents() {
  LoadingPanel::RegisterType();
  engine::ComponentRegistry::Register<SceneBase>("SceneBase");
  engine::ComponentRegistry::Register<ButtonSound>("ButtonSound");
  engine::ComponentRegistry::Register<Jiazi>("Jiazi");
  engine::ComponentRegistry::Register<Gift>("Gift");
  engine::ComponentRegistry::Register<ColorSwitch>("ColorSwitch");
}

}  // namespace tallowfen
