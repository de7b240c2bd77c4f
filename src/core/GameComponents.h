#pragma once
// The game's component types that templates attach by name. Called once at start-up (and by
// tests that instantiate game templates); registering twice is harmless.

namespace tallowfen {

void RegisterGameComponents();

}  // namespace tallowfen
