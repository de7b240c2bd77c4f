#pragma once
// The facts of the campaign as the game's own configuration holder reads them from the shipped
// database: levels, bows (and which one each level needs), duel stages, a new player's coins.

#include <filesystem>

#include "balance/BalanceTypes.h"

namespace tallowfen::balance {

// Reads the configuration through a Runtime of its own over the given assets folder.
Campaign ReadCampaign(const std::filesystem::path& assetsDir);

}  // namespace tallowfen::balance
