#pragma once
// The component types of src/scene that templates attach by name. Registering twice is harmless.

namespace tallowfen {

void RegisterSceneComponents();

}  // namespace tallowfen
