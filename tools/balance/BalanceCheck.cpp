/*
 * Judges a finished report and returns one message per broken rule, so an empty list means that
 * all of them held. It goes on after a failure; only a report without skills or levels returns
 * early. It plays nothing itself and relies on the statistics and economy steps that BuildReport
 * filled in.
 */
#include "balance/BalanceCheck.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace tallowfen::balance {

std::vector<std::string> CheckCampaign(const Report& report, const CheckOptions& options) {
  std::vector<std::string> problems;
  if (report.skills.empty() || report.campaign.levels.empty()) {
    problems.push_back("nothing was played");
    return problems;
  }
  const float top = *std::max_element(report.skills.begin(), report.skills.end());
  for (const LevelFacts& level : report.campaign.levels) {
    const LevelStats* s = report.Level(level.id, top);
    if (!s || s->rounds == 0)
      problems.push_back(fmt::format("level {} was not played at skill {}", level.id, SkillName(top)));
    else if (s->wins == 0)
      problems.push_back(fmt::format("level {} is never won at skill {} ({} rounds)", level.id, SkillName(top),
                                     s->rounds));
    if (level.bowNeeded == 0)
      problems.push_back(fmt::format("level {} stands at {:.1f}, beyond every bow", level.id, level.distance));
  }

  for (float skill : report.skills)
    for (const ChapterStats& c : report.chapters) {
      if (std::fabs(c.skill - skill) > 1e-4f) continue;
      // Null for a chapter whose number has no direct predecessor, which is then not compared.
      const ChapterStats* before = report.Chapter(c.chapter - 1, skill);
      // With a tolerance of 0.05, 0.64 after 0.60 passes and 0.66 is reported.
      if (before && c.winRate > before->winRate + options.chapterTolerance)
        problems.push_back(fmt::format(
            "chapter {} is easier than chapter {} at skill {}: win rate {:.0f}% after {:.0f}% (tolerance {:.0f} points)",
            c.chapter, before->chapter, SkillName(skill), c.winRate * 100, before->winRate * 100,
            options.chapterTolerance * 100));
    }

  for (const EconomyStep& e : report.economy) {
    // A level beyond every bow was already reported above.
    if (!e.reached || e.bowNeeded == 0) continue;
    // The small margin absorbs rounding in the summed means, so having exactly the price passes.
    if (e.coinsBefore + 1e-6 < e.bowsCost)
      problems.push_back(fmt::format(
          "level {} needs bow {}, but a player of skill {} has earned {:.0f} coins by then and the bows cost {}",
          e.levelId, e.bowNeeded, SkillName(e.skill), e.coinsBefore, e.bowsCost));
  }
  for (const DuelStats& d : report.duels)
    if (d.rounds == 0)
      problems.push_back(fmt::format("duel stage {} was not played at skill {}", d.stage, SkillName(d.skill)));
  return problems;
}

}  // namespace tallowfen::balance
