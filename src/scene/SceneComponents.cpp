/*
 * Ties each component type here to the name templates use for it; SceneGame registers itself, the
 * others are registered under their class names.
 */
#include "scene/SceneComponents.h"

#include "engine/ComponentRegistry.h"
#include "scene/Arrow.h"
#include "scene/Breath.h"
#include "scene/HeroPos.h"
#include "scene/SceneGame.h"
#include "scene/Wind.h"

namespace tallowfen {

void RegisterSceneComponents() {
  SceneGame::RegisterType();
  engine::ComponentRegistry::Register<Breath>("Breath");
  engine::ComponentRegistry::Register<HeroPos>("HeroPos");
  engine::ComponentRegistry::Register<Arrow>("Arrow");
  engine::ComponentRegistry::Register<Wind>("Wind");
}

}  // namespace tallowfen
