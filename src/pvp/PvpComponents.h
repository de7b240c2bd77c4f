#pragma once

namespace tallowfen {

// The PVP menus and the duel's panels, by name for templates.
void RegisterPvpComponents();

}  // namespace tallowfen
