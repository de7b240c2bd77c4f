/*
 * Binds the two camera component types to the names templates use, so it must run before such
 * templates are instantiated.
 */
#include "camera/CameraComponents.h"

#include "camera/Aroud.h"
#include "camera/FollowTarget.h"
#include "engine/ComponentRegistry.h"

namespace tallowfen {

void RegisterCameraComponents() {
  engine::ComponentRegistry::Register<FollowTarget>("FollowTarget");
  engine::ComponentRegistry::Register<Aroud>("Aroud");
}

}  // namespace tallowfen
