#pragma once
// The rules of a fair campaign, judged on a balance report:
//  - every level is won at least once at the highest skill played;
//  - at every skill, a chapter's win rate is not above the previous chapter's by more than the
//    tolerance (the campaign gets no easier as it goes on);
//  - every level a player of some skill reaches (having won every earlier level) asks for a bow
//    that some bow reaches, and that player has earned the price of the bows needed so far.

#include <string>
#include <vector>

#include "balance/BalanceReport.h"

namespace tallowfen::balance {

struct CheckOptions {
  // How much a chapter's win rate may rise over the previous one's before it counts as easier:
  // a small sample's noise, not a design.
  double chapterTolerance = 0.05;
};

std::vector<std::string> CheckCampaign(const Report& report, const CheckOptions& options = {});

}  // namespace tallowfen::balance
