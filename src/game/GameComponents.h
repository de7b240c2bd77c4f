#pragma once
// Every component type of the game that templates attach by name: each folder registers its own
// (Register<Folder>Components), this calls them all. Called once at start-up; registering twice is
// harmless.

namespace tallowfen {

void RegisterGameComponents();

}  // namespace tallowfen
