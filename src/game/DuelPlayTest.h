#pragma once
// `--pvp STAGE`: a duel of that stage straight from the start. It is booked the way the PVP menu
// books one — the stage's entry fee is taken, its target set and the opponent's rings planned —
// and the opponent's equipment, hero and name are rolled as the matching screen rolls them, only
// without the search. A purse short of the fee takes nothing: a log line says so and the PVP
// menu opens on that stage with the coin shortage prompt over it, as its Play button would.

namespace tallowfen {

// False (with a log line) when the configuration has no such stage; otherwise the game goes on
// to the duel, or to the menu with the shortage prompt.
bool BookPlayTestDuel(int stage);

}  // namespace tallowfen
