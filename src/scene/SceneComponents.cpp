#include "scene/SceneComponents.h"

#include "engine/ComponentRegistry.h"
#include "scene/Breath.h"
#include "scene/HeroPos.h"
#include "scene/SceneGame.h"

namespace tallowfen {

void RegisterSceneComponents() {
  SceneGame::RegisterType();
  engine::ComponentRegistry::Register<Breath>("Breath");
  engine::ComponentRegistry::Register<HeroPos>("HeroPos");
}

}  // namespace tallowfen
