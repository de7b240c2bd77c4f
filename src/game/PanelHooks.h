#pragma once

namespace tallowfen {

// Connects the folders to what lies beside or above them and they may not include, for this run
// (the hooks live in its Runtime): the item bar to the menus' purchase confirmation, the win
// panel and the game scene to the map's gift-box flag, the game scene to the PVP menu's booking
// of a duel. Once a run, before the game scene is made.
void InstallRunHooks();

}  // namespace tallowfen
