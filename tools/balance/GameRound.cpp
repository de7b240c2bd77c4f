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
#include "scene/SceneGame.h"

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

RoundResult PlayRound(const Job& job, const Campaign& campaign, const RoundSetup& setup) {
  if (job.kind != JobKind::Level) throw std::runtime_error("duel stages cannot be played yet");
  const auto facts = std::find_if(campaign.levels.begin(), campaign.levels.end(),
                                  [&](const LevelFacts& l) { return l.id == job.id; });
  if (facts == campaign.levels.end()) throw std::runtime_error(fmt::format("there is no level {}", job.id));

  engine::RuntimeOptions options;
  options.seed = SeedOf(job);
  options.assetsDir = setup.assetsDir;
  engine::Runtime runtime(options);
  engine::headless::HeadlessBackend backend(runtime);
  PrepareProgress(*facts);

  bool ended = false;
  GameStartOptions start;
  start.level = job.id;
  start.autoplay = job.skill;
  start.report = [&](const std::string& line) {
    if (line.rfind("round ", 0) == 0) ended = true;
  };
  InstallGame(start);

  const int maxFrames = static_cast<int>(setup.maxGameSeconds / backend.Dt());
  RoundResult result;
  result.job = job;
  result.finished = backend.RunUntil([&] { return ended; }, maxFrames);
  result.gameSeconds = runtime.GetTime().GameTime();
  if (!result.finished) return result;

  const GameConfig& round = GameConfig::GetInstance();
  const SceneGame* scene = SceneGame::Current();
  result.won = scene && scene->lastWon;
  result.score = scene ? scene->lastScore : round.TotalBull;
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
