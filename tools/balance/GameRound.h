#pragma once
// One balance round played by the real game: a Runtime of its own, a player whose progress has
// opened the level and who owns the bow it needs, the built-in player at the job's skill, and
// the headless backend stepped until the round's end panel shows. A duel stage is booked as
// --pvp books it, by a player who owns the stage's bow and can pay its fee, and played until its
// result panel shows.

#include <filesystem>

#include "balance/BalanceTypes.h"
#include "engine/Files.h"

namespace tallowfen::balance {

struct RoundSetup {
  std::filesystem::path assetsDir;
  // Where each round's temporary data folder goes (empty: the system's temporary folder).
  std::filesystem::path tempParent = engine::Files::MemoryTempDir();
  // A round that has not ended after this many game seconds counts as unfinished.
  double maxGameSeconds = 900.0;
};

RoundResult PlayRound(const Job& job, const Campaign& campaign, const RoundSetup& setup);

}  // namespace tallowfen::balance
