#include "core/GameComponents.h"

#include "core/LoadingPanel.h"
#include "core/SceneBase.h"
#include "engine/ComponentRegistry.h"
#include "platform/ButtonSound.h"

namespace tallowfen {

void RegisterGameComponents() {
  LoadingPanel::RegisterType();
  engine::ComponentRegistry::Register<SceneBase>("SceneBase");
  engine::ComponentRegistry::Register<ButtonSound>("ButtonSound");
}

}  // namespace tallowfen
