#pragma once
// The component types of src/screens that templates attach by name. Registering twice is harmless.

namespace tallowfen {

void RegisterScreensComponents();

}  // namespace tallowfen
