#pragma once
// The component types of src/menus that templates attach by name. Registering twice is harmless.

namespace tallowfen {

void RegisterMenusComponents();

}  // namespace tallowfen
