#pragma once
// The component types of src/targets that templates attach by name. Registering twice is harmless.

namespace tallowfen {

void RegisterTargetsComponents();

}  // namespace tallowfen
