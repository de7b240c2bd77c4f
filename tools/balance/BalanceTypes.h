#pragma once
// What the balance run plays and what it learns: plain values, so the report and the rules of a
// fair campaign can be computed (and tested) without running the game.

#include <cstdint>
#include <string>
#include <vector>

namespace tallowfen::balance {

enum class JobKind { Level, Duel };

// One round to play: a level (or a duel stage) at a skill under a seed, in a Runtime of its own.
struct Job {
  JobKind kind = JobKind::Level;
  int id = 0;  // level id, or duel stage id
  float skill = 1.0f;
  std::uint64_t seed = 1;
};

// How that round ended.
struct RoundResult {
  Job job;
  bool finished = false;  // false: the round did not reach its end panel within the frame budget
  bool won = false;
  int score = 0;          // won level: total + 10 per arrow left; lost: the total; duel: the player's total
  int stars = 0;
  bool medal = false;
  int coins = 0;          // coins the round paid (a won level's reward, a won duel's prize)
  int arrowsBack = 0;     // arrows won back by rings 9, 10 and bull's eyes
  int opponentScore = 0;  // duel only
  double gameSeconds = 0.0;
  std::string error;      // what went wrong when the round could not be played at all
};

// The configuration facts the report needs about one level.
struct LevelFacts {
  int id = 0;
  int chapter = 0;
  int level = 0;  // number within the chapter, 1 … 30
  bool bonus = false;
  double distance = 0.0;
  int bowNeeded = 0;  // the cheapest bow that reaches the target (0: none does)
};

struct BowFacts {
  int id = 0;
  std::string name;
  int power = 0;
  int price = 0;
};

struct DuelFacts {
  int id = 0;
  std::string name;
  int fee = 0;
  double distance = 0.0;
  int bowNeeded = 0;
};

struct Campaign {
  std::vector<LevelFacts> levels;  // in id order
  std::vector<BowFacts> bows;      // in power order; the first is every new player's
  std::vector<DuelFacts> duels;
  int startCoins = 400;
};

}  // namespace tallowfen::balance
