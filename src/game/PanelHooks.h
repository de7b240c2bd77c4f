#pragma once

namespace tallowfen {

// Connects the HUD panels to what lies beside or below them and they may not include: the item
// bar to the menus' purchase confirmation, the duel HUD to the game scene's draw.
void InstallPanelHooks();

}  // namespace tallowfen
