#pragma once

namespace tallowfen {

// Makes the round's end and pause panels available to templates by name.
void RegisterPanelsComponents();

}  // namespace tallowfen
