#pragma once
// The one-shot sound effects, one function each. All mono, all starting and ending on silence.

#include "soundsynth/Clip.h"

namespace tallowfen::soundsynth {

Clip MakeTap();      // soft click of a button
Clip MakePull();     // the bow string creaking as it is drawn
Clip MakeFly();      // whoosh of the released arrow
Clip MakeShoot();    // woody thud of the arrow in the target
Clip MakeBonus();    // sparkle of a gift box
Clip MakeBoom();     // soft pop of a gift box bursting
Clip MakeGreat();    // bright chime for a 9 or a 10
Clip MakeSwitch();   // click and swish of the colour switch
Clip MakeMatch();    // rising two notes: an opponent is found
Clip MakeEquip();    // metallic clink of a bow being equipped
Clip MakeSuccess();  // major arpeggio fanfare of a won level
Clip MakeFail();     // falling minor phrase of a lost level

}  // namespace tallowfen::soundsynth
