#include "balance/GameRound.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "game/GameInstall.h"
#include "gameplay/GameConfig.h"
#include "scene/RoundWatch.h"

namespace tallowfen::balance {
namespace {

// Every job draws from its own stream: the seed, the level and the skill all count.
std::uint64_t SeedOf(const Job& job) {
  const auto skill = static_cast<std::uint64_t>(std::lround(job.skill * 1000.0f));
  return job.seed * 0x9E3779B97F4A7C15ULL ^ (static_cast<std::uint64_t>(job.id) << 20) ^ (skill << 4) ^
         (job.kind == JobKind::Duel ? 1ULL : 0ULL);
}

// The progress of a player who has come this far: the level's chapter and the level opened, the
// bow it needs bought and equipped. Written before the game starts, as a save from earlier play.
void PrepareProgress(const LevelFacts& level) {
  GameData::GetInstance().GetData();
  UserData& user = UserData::GetInstance();
  for (int chapter = 2; chapter <= level.chapter; ++chapter) user.UnlockChapter(chapter);
  user.UnlockLevel(level.chapter, level.id);
  if (level.bowNeeded != 0) {
    user.UnlockBow(level.bowNeeded);
    user.EquipBow(level.bowNeeded);
  }
}

}  // namespace

namespace {

// A player who can enter the stage: its bow bought and equipped, the fee in the purse.
void PrepareDuel(const DuelFacts& duel) {
  GameData::GetInstance().GetData();
  UserData& user = UserData::GetInstance();
  if (duel.bowNeeded != 0) {
    user.UnlockBow(duel.bowNeeded);
    user.EquipBow(duel.bowNeeded);
  }
  if (user.GetCoin() < duel.fee) user.AddCoin(duel.fee - user.GetCoin());
}

}  // namespace

RoundResult PlayRound(const Job& job, const Campaign& campaign, const RoundSetup& setup) {
  const LevelFacts* level = nullptr;
  const DuelFacts* duel = nullptr;
  if (job.kind == JobKind::Level) {
    const auto it = std::find_if(campaign.levels.begin(), campaign.levels.end(), [&](const LevelFacts& l) { return l.id == job.id; });
    if (it == campaign.levels.end()) throw std::runtime_error(fmt::format("there is no level {}", job.id));
    level = &*it;
  } else {
    const auto it = std::find_if(campaign.duels.begin(), campaign.duels.end(), [&](const DuelFacts& d) { return d.id == job.id; });
    if (it == campaign.duels.end()) throw std::runtime_error(fmt::format("there is no duel stage {}", job.id));
    duel = &*it;
  }

  engine::RuntimeOptions options;
  options.seed = SeedOf(job);
  options.assetsDir = setup.assetsDir;
  options.tempParent = setup.tempParent;
  engine::Runtime runtime(options);
  engine::headless::HeadlessBackend backend(runtime);
  if (level)
    PrepareProgress(*level);
  else
    PrepareDuel(*duel);

  bool ended = false;
  GameStartOptions start;
  if (level)
    start.level = job.id;
  else
    start.pvp = job.id;
  start.autoplay = job.skill;
  // The end of the round is the player's report of it: "round 1: ..." or "duel 1: ...".
  const std::string endLine = level ? "round " : "duel ";
  start.report = [&](const std::string& line) {
    if (line.rfind(endLine, 0) == 0) ended = true;
  };
  InstallGame(start);

  const int maxFrames = static_cast<int>(setup.maxGameSeconds / backend.Dt());
  RoundResult result;
  result.job = job;
  result.finished = backend.RunUntil([&] { return ended; }, maxFrames);
  result.gameSeconds = runtime.GetTime().GameTime();
  if (!result.finished) return result;

  const GameConfig& round = GameConfig::GetInstance();
  const RoundWatch* watch = RoundWatch::Current();
  if (duel) {
    // The duel's result, as its panel shows it: the higher total wins, a tie goes to the player.
    result.score = round.TotalBull;
    result.opponentScore = round.TotalBullPlayer1;
    result.won = round.TotalBull >= round.TotalBullPlayer1;
    result.coins = result.won ? 2 * duel->fee : 0;
    if (!round.BowRangeEnough) result.error = fmt::format("duel stage {} was played with a bow that does not reach", job.id);
    return result;
  }
  result.won = watch && watch->LastWon();
  result.score = watch ? watch->LastScore() : round.TotalBull;
  result.stars = result.won ? round.CurData.Star : 0;
  result.medal = result.won && round.CurData.Metal;
  result.coins = result.won ? round.Coin : 0;
  // Arrows are only ever taken by a shot and given back by a good ring.
  const int shots = round.config.HitChance - round.HitNum;
  const int startArrows = round.config.ArrowNum + UserData::GetInstance().GetJiandaiLevel();
  result.arrowsBack = std::max(0, round.ArrowNum - startArrows + shots);
  if (!round.BowRangeEnough) result.error = fmt::format("level {} was played with a bow that does not reach", job.id);
  return result;
}

}  // namespace tallowfen::balance
