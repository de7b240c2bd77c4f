#pragma once
// An unlocked chapter and the records of its unlocked levels, keyed by level id.

#include <map>
#include <string>
#include <utility>

#include "data/LevelData.h"

namespace tallowfen {

struct ChapterData {
  int Chapter = 0;
  std::string Name;
  std::map<int, LevelData> Levels;

  ChapterData() = default;
  ChapterData(int chapter, std::string name) : Chapter(chapter), Name(std::move(name)) {}

  bool operator==(const ChapterData&) const = default;
};

}  // namespace tallowfen
