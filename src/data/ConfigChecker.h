#pragma once
// Checks a configuration database against everything the game relies on: the ten tables and
// the columns it reads, every key it looks up, the four chapters of 30 levels, value ranges and
// the bow economy (every level reachable with bows a player can have paid for by then).
//
// The file may be hostile (a download, a file handed to the tool), so the check proves before it
// reads: the file is a whole SQLite database of bounded size, each table the game reads is a
// plain stored table, and only the columns the game reads are selected; every statement runs
// under the budget of CheckLimits(), so a check always ends, in bounded memory, with a verdict.
// It touches nothing beside the file (no journal, no "-wal" or "-shm") and may run on any
// thread: it reads no Runtime and logs nothing.

#include <filesystem>
#include <vector>

#include "data/ConfigProblem.h"
#include "engine/SqliteDatabase.h"

namespace tallowfen {

class ConfigChecker {
 public:
  // Coins a new player starts with; the economy check counts from here.
  static constexpr int kStartCoins = 400;
  static constexpr int kChapters = 4;
  static constexpr int kLevelsPerChapter = 30;
  static constexpr double kMaxWind = 5.0;
  // Highest opponent strength whose planned totals five shots of at most 12 can still reach.
  static constexpr int kMaxPvpLevel = 11;

  // Largest database file the check opens at all.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // The budget of each statement of a check: well above what the shipped configuration needs
  // (it checks in milliseconds), well below what would stall the game or fill a device.
  static engine::SqliteLimits CheckLimits();

  // Checks the database file at `file`: every problem found, in table order; empty when the file
  // is fit to ship and to install. Never throws for anything the file holds; a file that runs
  // past the limits is one problem naming the limit. Set *limits.cancel from another thread to
  // stop a running check early (it then ends with a "cancelled" problem).
  static std::vector<ConfigProblem> CheckFile(const std::filesystem::path& file,
                                              const engine::SqliteLimits& limits = CheckLimits());
};

}  // namespace tallowfen
