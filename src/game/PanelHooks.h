#pragma once

namespace tallowfen {

// Connects the HUD panels to what lies beside them and they may not include: the item bar to the
// menus' purchase confirmation. Once a process.
void InstallPanelHooks();

// The hooks a run keeps for itself (they live in its Runtime): the win panel and the game scene
// to the map's gift-box flag, the game scene to the PVP menu's booking of a duel. Once a run.
void InstallRunHooks();

}  // namespace tallowfen
