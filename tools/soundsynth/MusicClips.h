#pragma once
// The looped music: the menu theme and one theme per chapter.

#include "soundsynth/Clip.h"
#include "soundsynth/Theme.h"

namespace tallowfen::soundsynth {

Theme MenuTheme();
Theme ChapterTheme(int chapter);  // 1 … 4

Clip MakeBGmenu();
Clip MakeBG1();
Clip MakeBG2();
Clip MakeBG3();
Clip MakeBG4();

}  // namespace tallowfen::soundsynth
