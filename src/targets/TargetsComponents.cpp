/*
 * Ties each target component type to the name under which the registry knows it.
 */
#include "targets/TargetsComponents.h"

#include "engine/ComponentRegistry.h"
#include "targets/AnimalJianba.h"
#include "targets/ColorSwitch.h"
#include "targets/ColourSafeMark.h"
#include "targets/Gift.h"
#include "targets/Jianba.h"
#include "targets/Jiazi.h"
#include "targets/SpecialJianba.h"

namespace tallowfen {

void RegisterTargetsComponents() {
  // The string is what templates refer to, so changing one breaks the templates that use it, while
  // the C++ class can be renamed freely.
  engine::ComponentRegistry::Register<Jiazi>("Jiazi");
  engine::ComponentRegistry::Register<ColourSafeMark>("ColourSafeMark");
  engine::ComponentRegistry::Register<Jianba>("Jianba");
  engine::ComponentRegistry::Register<AnimalJianba>("AnimalJianba");
  engine::ComponentRegistry::Register<SpecialJianba>("SpecialJianba");
  engine::ComponentRegistry::Register<Gift>("Gift");
  engine::ComponentRegistry::Register<ColorSwitch>("ColorSwitch");
}

}  // namespace tallowfen
