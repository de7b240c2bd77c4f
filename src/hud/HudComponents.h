#pragma once

namespace tallowfen {

// Makes the single-player HUD's pieces available to templates by name.
void RegisterHudComponents();

}  // namespace tallowfen
