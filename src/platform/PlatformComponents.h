#pragma once
// The component types of src/platform that templates attach by name. Registering twice is harmless.

namespace tallowfen {

void RegisterPlatformComponents();

}  // namespace tallowfen
