/*
 * Sums raw rounds into a Report and writes it as CSV and JSON. BuildReport first groups the rounds
 * by kind, id and skill, then fills the level statistics, and from those derives chapters and
 * economy; duels come straight from the rounds. That order matters, because the chapter and
 * economy steps look up level rows and expect to find them. The writers only read the finished
 * report.
 */
#include "balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

namespace tallowfen::balance {
namespace {

// Skills are floats, so equality is a tolerance; two skills in one run must differ by more than
// this to be kept apart.
bool SameSkill(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// An empty group gives 0 rather than a division by zero, so a level that was never won has mean
// stars and coins of 0.
double Ratio(double part, int whole) { return whole > 0 ? part / whole : 0.0; }

LevelStats SumLevel(int id, float skill, const std::vector<const RoundResult*>& rounds) {
  LevelStats s;
  s.levelId = id;
  s.skill = skill;
  double score = 0, stars = 0, coins = 0, back = 0;
  int medals = 0;
  for (const RoundResult* r : rounds) {
    ++s.rounds;
    if (!r->finished) ++s.unfinished;
    score += r->score;
    back += r->arrowsBack;
    if (r->medal) ++medals;
    if (r->won) {
      ++s.wins;
      stars += r->stars;
      coins += r->coins;
    }
  }
  s.winRate = Ratio(s.wins, s.rounds);
  s.meanScore = Ratio(score, s.rounds);
  s.meanStars = Ratio(stars, s.wins);
  s.medalRate = Ratio(medals, s.rounds);
  s.meanCoins = Ratio(coins, s.wins);
  s.meanArrowsBack = Ratio(back, s.rounds);
  return s;
}

}  // namespace

// Strips trailing zeros, then a bare point: "0.50" becomes "0.5" and "1.00" becomes "1". The point
// stops the stripping, so "10.00" keeps its ten. Skills that agree to two decimals share a name.
std::string SkillName(float skill) {
  std::string s = fmt::format("{:.2f}", skill);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// The pointer leads into the levels vector, so it is valid only until that vector grows or the
// report goes away.
const LevelStats* Report::Level(int id, float skill) const {
  for (const LevelStats& s : levels)
    if (s.levelId == id && SameSkill(s.skill, skill)) return &s;
  return nullptr;
}

const ChapterStats* Report::Chapter(int chapter, float skill) const {
  for (const ChapterStats& s : chapters)
    if (s.chapter == chapter && SameSkill(s.skill, skill)) return &s;
  return nullptr;
}

Report BuildReport(const Campaign& campaign, const std::vector<float>& skills, int seeds,
                   const std::vector<RoundResult>& results) {
  Report report;
  report.campaign = campaign;
  report.skills = skills;
  report.seeds = seeds;
  report.rounds = static_cast<int>(results.size());

  // Rounds by (kind, id, skill index).
  std::map<std::tuple<int, int, std::size_t>, std::vector<const RoundResult*>> by;
  for (const RoundResult& r : results) {
    if (!r.finished) ++report.unfinished;
    if (!r.error.empty()) report.errors.push_back(r.error);
    // Keys by the skill's index, so later lookups need no float comparison. A round at an unlisted
    // skill counts in the totals but joins no group.
    for (std::size_t k = 0; k < skills.size(); ++k)
      if (SameSkill(skills[k], r.job.skill)) by[{static_cast<int>(r.job.kind), r.job.id, k}].push_back(&r);
  }
  // A group without rounds yields a shared empty list, so an unplayed level still gets a row of
  // zeros. The list is static because a reference to it is returned.
  auto rounds = [&](JobKind kind, int id, std::size_t k) -> const std::vector<const RoundResult*>& {
    static const std::vector<const RoundResult*> none;
    auto it = by.find({static_cast<int>(kind), id, k});
    return it == by.end() ? none : it->second;
  };

  for (const LevelFacts& level : campaign.levels)
    for (std::size_t k = 0; k < skills.size(); ++k)
      report.levels.push_back(SumLevel(level.id, skills[k], rounds(JobKind::Level, level.id, k)));

  std::set<int> chapterIds;
  for (const LevelFacts& level : campaign.levels) chapterIds.insert(level.chapter);
  for (int chapter : chapterIds)
    for (std::size_t k = 0; k < skills.size(); ++k) {
      ChapterStats c;
      c.chapter = chapter;
      c.skill = skills[k];
      int n = 0;
      for (const LevelFacts& level : campaign.levels) {
        if (level.chapter != chapter || level.bonus) continue;
        // Never null here: the loop above added a row for every level and skill.
        const LevelStats* s = report.Level(level.id, skills[k]);
        c.winRate += s->winRate;
        // Mean stars cover won rounds only; multiplying by the win rate counts a loss as zero
        // stars, so 2.5 at a rate of 0.5 adds 1.25.
        c.meanStars += s->meanStars * s->winRate;
        ++n;
      }
      // Each target level weighs the same, however many rounds it had.
      c.winRate = Ratio(c.winRate, n);
      c.meanStars = Ratio(c.meanStars, n);
      report.chapters.push_back(c);
    }

  std::map<int, int> price;
  for (const BowFacts& bow : campaign.bows) price[bow.id] = bow.price;
  const int firstBow = campaign.bows.empty() ? 0 : campaign.bows.front().id;
  for (float skill : skills) {
    double coins = campaign.startCoins;
    bool reached = true;
    std::set<int> needed;
    int cost = 0;
    for (const LevelFacts& level : campaign.levels) {
      // The first bow is free, and insert reports true only the first time, so a bow is paid for
      // once. If levels need bows 1, 2, 2, 3 and bows 2 and 3 cost 300 and 500, the costs run 0,
      // 300, 300, 800.
      if (level.bowNeeded != 0 && level.bowNeeded != firstBow && needed.insert(level.bowNeeded).second)
        cost += price[level.bowNeeded];
      // Recorded before this level's pay is added: with 400 at the start and a mean of 100 for the
      // first level, the second step shows 500.
      EconomyStep step{level.id, skill, reached, coins, level.bowNeeded, cost};
      report.economy.push_back(step);
      const LevelStats* s = report.Level(level.id, skill);
      // Stays false for the rest of this skill; later levels still get steps.
      if (s->wins == 0) reached = false;
      coins += s->meanCoins;
    }
  }

  for (const DuelFacts& duel : campaign.duels)
    for (std::size_t k = 0; k < skills.size(); ++k) {
      DuelStats d;
      d.stage = duel.id;
      d.skill = skills[k];
      double score = 0, opponent = 0;
      for (const RoundResult* r : rounds(JobKind::Duel, duel.id, k)) {
        ++d.rounds;
        if (r->won) ++d.wins;
        score += r->score;
        opponent += r->opponentScore;
      }
      d.winRate = Ratio(d.wins, d.rounds);
      d.meanScore = Ratio(score, d.rounds);
      d.meanOpponent = Ratio(opponent, d.rounds);
      report.duels.push_back(d);
    }
  return report;
}

void WriteLevelsCsv(const Report& report, std::ostream& out) {
  out << "level,chapter,chapter_level,bonus,distance,skill,rounds,wins,unfinished,win_rate,mean_score,"
         "mean_stars,medal_rate,mean_coins,mean_arrows_back,reached,coins_before,bow_needed,bows_cost\n";
  for (const LevelStats& s : report.levels) {
    const LevelFacts* facts = nullptr;
    for (const LevelFacts& l : report.campaign.levels)
      if (l.id == s.levelId) facts = &l;
    const EconomyStep* eco = nullptr;
    for (const EconomyStep& e : report.economy)
      if (e.levelId == s.levelId && SameSkill(e.skill, s.skill)) eco = &e;
    // Values must keep the header's column order. Both pointers rely on the level and economy rows
    // having been built from the same levels and skills, as BuildReport does.
    out << fmt::format("{},{},{},{},{:.1f},{},{},{},{},{:.3f},{:.2f},{:.2f},{:.3f},{:.1f},{:.2f},{},{:.0f},{},{}\n",
                       s.levelId, facts->chapter, facts->level, facts->bonus ? 1 : 0, facts->distance,
                       SkillName(s.skill), s.rounds, s.wins, s.unfinished, s.winRate, s.meanScore, s.meanStars,
                       s.medalRate, s.meanCoins, s.meanArrowsBack, eco->reached ? 1 : 0, eco->coinsBefore,
                       eco->bowNeeded, eco->bowsCost);
  }
}

void WriteChapterCsv(const Report& report, std::ostream& out) {
  out << "chapter,skill,win_rate,mean_stars\n";
  for (const ChapterStats& c : report.chapters)
    out << fmt::format("{},{},{:.3f},{:.2f}\n", c.chapter, SkillName(c.skill), c.winRate, c.meanStars);
}

void WriteDuelsCsv(const Report& report, std::ostream& out) {
  out << "stage,skill,rounds,wins,win_rate,mean_score,mean_opponent_score\n";
  for (const DuelStats& d : report.duels)
    out << fmt::format("{},{},{},{},{:.3f},{:.2f},{:.2f}\n", d.stage, SkillName(d.skill), d.rounds, d.wins,
                       d.winRate, d.meanScore, d.meanOpponent);
}

nlohmann::ordered_json JsonSummary(const Report& report) {
  nlohmann::ordered_json j;
  j["rounds"] = report.rounds;
  j["unfinished"] = report.unfinished;
  j["errors"] = report.errors.size();
  j["levels"] = report.campaign.levels.size();
  j["duel_stages"] = report.campaign.duels.size();
  j["seeds"] = report.seeds;
  nlohmann::ordered_json skills = nlohmann::ordered_json::object();
  for (float skill : report.skills) {
    nlohmann::ordered_json s;
    int levels = 0, wins = 0, rounds = 0;
    for (const LevelStats& l : report.levels)
      if (SameSkill(l.skill, skill)) {
        wins += l.wins;
        rounds += l.rounds;
        if (l.wins > 0) ++levels;
      }
    // Pools all level rounds, bonus levels included, so it can differ from the mean of the chapter
    // curve. Rounds to three decimals: 2 of 3 gives 0.667.
    s["win_rate"] = std::round(Ratio(wins, rounds) * 1000.0) / 1000.0;
    s["levels_won"] = levels;
    nlohmann::ordered_json curve = nlohmann::ordered_json::array();
    // Chapters were added in ascending order, so a position in this array stands for a chapter.
    for (const ChapterStats& c : report.chapters)
      if (SameSkill(c.skill, skill)) curve.push_back(std::round(c.winRate * 1000.0) / 1000.0);
    s["chapters"] = curve;
    nlohmann::ordered_json duels = nlohmann::ordered_json::array();
    for (const DuelStats& d : report.duels)
      if (SameSkill(d.skill, skill)) duels.push_back(std::round(d.winRate * 1000.0) / 1000.0);
    s["duels"] = duels;
    // The ordered JSON type keeps the skills in the order of the run.
    skills[SkillName(skill)] = s;
  }
  j["skills"] = skills;
  return j;
}

}  // namespace tallowfen::balance
