#pragma once
// The balance report: the rounds played, summed up per level and skill, per chapter, as the bow
// economy a player of each skill meets, and per duel stage; written as CSV, as an SVG chart and
// as a one-line JSON summary.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/BalanceTypes.h"

namespace tallowfen::balance {

struct LevelStats {
  int levelId = 0;
  float skill = 0.0f;
  int rounds = 0;
  int wins = 0;
  int unfinished = 0;
  double winRate = 0.0;
  double meanScore = 0.0;      // over every round
  double meanStars = 0.0;      // over won rounds
  double medalRate = 0.0;      // over every round
  double meanCoins = 0.0;      // over won rounds: what a player who wins it is paid
  double meanArrowsBack = 0.0; // over every round
};

struct ChapterStats {
  int chapter = 0;
  float skill = 0.0f;
  double winRate = 0.0;  // over the chapter's target levels (bonus levels always end as a win)
  double meanStars = 0.0;
};

// The bow economy at one level for a player of one skill who plays every level until it is won.
struct EconomyStep {
  int levelId = 0;
  float skill = 0.0f;
  bool reached = false;   // every earlier level was won at least once at this skill
  double coinsBefore = 0; // coins earned before this level, the new player's coins included
  int bowNeeded = 0;
  int bowsCost = 0;       // the prices of every bow needed up to and including this level
};

struct DuelStats {
  int stage = 0;
  float skill = 0.0f;
  int rounds = 0;
  int wins = 0;
  double winRate = 0.0;
  double meanScore = 0.0;
  double meanOpponent = 0.0;
};

struct Report {
  Campaign campaign;
  std::vector<float> skills;
  int seeds = 0;
  int rounds = 0;
  int unfinished = 0;
  std::vector<std::string> errors;
  std::vector<LevelStats> levels;     // level-major, skill-minor
  std::vector<ChapterStats> chapters; // chapter-major, skill-minor
  std::vector<EconomyStep> economy;   // skill-major, level-minor
  std::vector<DuelStats> duels;       // stage-major, skill-minor

  const LevelStats* Level(int id, float skill) const;
  const ChapterStats* Chapter(int chapter, float skill) const;
};

Report BuildReport(const Campaign& campaign, const std::vector<float>& skills, int seeds,
                   const std::vector<RoundResult>& results);

// Two tables in one file each: levels (with the economy columns) and duels.
void WriteLevelsCsv(const Report& report, std::ostream& out);
void WriteDuelsCsv(const Report& report, std::ostream& out);
void WriteChapterCsv(const Report& report, std::ostream& out);
void WriteSvg(const Report& report, std::ostream& out);
nlohmann::ordered_json JsonSummary(const Report& report);

// "0.25" for 0.25f: how a skill is named in files and messages.
std::string SkillName(float skill);

}  // namespace tallowfen::balance
