#pragma once
// Filling the round state for a single-player level the way every level start does (the world
// map, the next-level button, play-testing): the level, its stored record and configuration,
// the target and the scenery.

#include <string>

namespace tallowfen {

// The target template of a target kind: chapter 3's still target is the snowman; kind 4 (the
// animals) has none, the game scene makes those itself.
std::string TargetPathFor(int jianbaMode, int chapter);

// Prepares the round state for level id (numbered through all chapters) as a single-player round;
// false, changing nothing, when the configuration has no such level.
bool PrepareLevel(int levelId);

}  // namespace tallowfen
