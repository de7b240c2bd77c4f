#pragma once

namespace tallowfen {

// Registers the arrow camera and the sight camera's orbit under their template names.
void RegisterCameraComponents();

}  // namespace tallowfen
