// Whole duels in the real game, headless, started as --pvp starts them: the turn banners, the
// shot timer, both sides' shots, the HUD's score board against the arrows in the target, the
// result panel and what it pays, the rematch.
#include <gtest/gtest.h>


#include "data/GameData.h"
#include "engine/Node.h"
#include "scenario/DuelRun.h"

namespace {

using tallowfen::GameConfig;
using tallowfen::MsgDefine;

int Points(const std::vector<std::string>& slots) {
  int sum = 0;
  for (const std::string& s : slots) sum += std::stoi(s);
  return sum;
}

std::vector<std::string> WithoutMisses(std::vector<std::string> slots) {
  slots.erase(std::remove(slots.begin(), slots.end(), "0"), slots.end());
  return slots;
}

bool Shown(engine::Node* root, const char* name) {
  engine::Node* n = root ? root->FindDeep(name) : nullptr;
  return n && n->ActiveInHierarchy();
}

struct StageCase {
  int stage;
  int bow;  // equipped for the duel; bow n reaches stage n
  std::uint64_t seed;
};

class WholeDuel : public ::testing::TestWithParam<StageCase> {};

// The built-in player plays a whole duel on every shipped stage: ten turns, each opened by its
// banner and timed; the score board shows the rings the arrows stand in (misses as 0) and the
// totals add them up; the opponent hits the rings it planned; the result panel names the winner
// and the prize is paid. A bow short of the stage's distance brings up the range warning at the
// entrance, shows the warning on the HUD on the player's turns only, and its arrows fall short.
TEST_P(WholeDuel, TheScoreBoardShowsTheRingsInTheTargetAndTheResultPays) {
  const StageCase c = GetParam();
  test::DuelRun run(c.stage, c.seed, 0.8f, 1000, {}, c.bow);
  ASSERT_TRUE(run.RunUntilInDuel()) << "the duel was not entered";
  GameConfig& round = run.Round();
  const tallowfen::PvpLevelConfig stage = round.pvpConfig;
  ASSERT_EQ(stage.id, c.stage);
  EXPECT_EQ(run.Coins(), 1000 - stage.Fee) << "the entry fee is taken once";
  const auto planned = round.bulls;
  const bool reaches = round.BowRangeEnough;
  EXPECT_EQ(reaches, c.bow >= c.stage);

  bool warnOnTheirTurn = false, warnOnMyTurn = false, rangePanel = false;
  engine::Node* hud = run.Scene().gamePanel.Get();
  const bool ended = (run.RunUntilNoting(
      [&] {
        if (run.Panel("bowRangePanel")) rangePanel = true;
        if (Shown(hud, "warn")) (round.turn == 1 ? warnOnMyTurn : warnOnTheirTurn) = true;
        return run.Over() != nullptr;
      },
      60 * 400));
  ASSERT_TRUE(ended) << "the duel did not reach its result; shots left " << round.HitNum << " and " << round.HitNumPlayer1;
  run.Step();  // the panel's first frame fills it in

  // Ten turns, each begun by its banner and timed from 20 s.
  EXPECT_EQ(run.Count(MsgDefine::Msg_Player1Shoot), 10);
  EXPECT_EQ(run.Count(MsgDefine::Msg_EnableTimePvp, true), 10);
  EXPECT_EQ(round.HitNum, 0);
  EXPECT_EQ(round.HitNumPlayer1, 0);

  const auto mine = run.Slots(1), theirs = run.Slots(2);
  for (const auto& s : mine) EXPECT_NE(s, tallowfen::GamePanelPvp::NoScore);
  for (const auto& s : theirs) EXPECT_NE(s, tallowfen::GamePanelPvp::NoScore);
  EXPECT_EQ(WithoutMisses(mine), run.RingsInTarget(1));
  EXPECT_EQ(WithoutMisses(theirs), run.RingsInTarget(2));
  // A planned 11 lands in the bull's-eye, the ring 11, which a duel counts as 12.
  int plannedTotal = 0;
  for (std::size_t k = 0; k < 5; ++k) {
    const int points = planned[k] >= 11 ? 12 : planned[k];
    plannedTotal += points;
    EXPECT_EQ(theirs[k], std::to_string(points)) << "the opponent's shot " << k;
  }
  EXPECT_EQ(run.Total(1), std::to_string(Points(mine)));
  EXPECT_EQ(run.Total(2), std::to_string(Points(theirs)));
  EXPECT_EQ(round.TotalBull, Points(mine));
  EXPECT_EQ(round.TotalBullPlayer1, plannedTotal);

  const bool won = round.TotalBull >= round.TotalBullPlayer1;
  engine::Node* over = run.Panel("pvpOverPanel");
  EXPECT_EQ(Shown(over, "YouWin"), won);
  EXPECT_EQ(Shown(over, "PlayerWin"), !won);
  EXPECT_EQ(run.Over()->YouCoin->text, won ? std::to_string(2 * stage.Fee) : "0");
  EXPECT_EQ(run.Coins(), 1000 - stage.Fee + (won ? 2 * stage.Fee : 0));
  EXPECT_EQ(run.Scene().duelCount, 1);
  EXPECT_EQ(run.Scene().duelsWon, won ? 1 : 0);

  if (reaches) EXPECT_FALSE(WithoutMisses(mine).empty()) << "no arrow of the player's in the target";
  if (!reaches) EXPECT_TRUE(run.RingsInTarget(1).empty()) << "a short bow's arrow in the target";
  EXPECT_EQ(rangePanel, !reaches);
  EXPECT_FALSE(warnOnTheirTurn) << "the range warning during the opponent's turn";
  EXPECT_EQ(warnOnMyTurn, !reaches);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, WholeDuel,
                         ::testing::Values(StageCase{1, 1, 3}, StageCase{2, 2, 4}, StageCase{3, 3, 5}, StageCase{4, 4, 6},
                                           StageCase{3, 1, 7}),
                         [](const auto& info) {
                           return "Stage" + std::to_string(info.param.stage) + "Bow" + std::to_string(info.param.bow);
                         });

}  // namespace
