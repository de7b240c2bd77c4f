#pragma once
// One world-map chapter and the stars the previous chapter must yield to open it.

#include <string>

namespace tallowfen {

struct ChapterConfig {
  int Chapter = 0;
  std::string Name;
  int UnlockStarNum = 0;
};

}  // namespace tallowfen
