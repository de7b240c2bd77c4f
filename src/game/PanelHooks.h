#pragma once

namespace tallowfen {

// Connects the HUD panels to what lies beside or below them and they may not include: the item
// bar to the menus' purchase confirmation, the duel HUD to the game scene's draw. Once a process.
void InstallPanelHooks();

// The hooks a run keeps for itself (they live in its Runtime or on its thread): the win panel
// and the game scene to the map's gift-box flag. Once a run.
void InstallRunHooks();

}  // namespace tallowfen
