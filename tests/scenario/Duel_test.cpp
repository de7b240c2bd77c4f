// Whole duels in the real game, headless, started as --pvp starts them: the turn banners, the
// shot timer, both sides' shots, the HUD's score board against the arrows in the target, the
// result panel and what it pays, the rematch.
#include <gtest/gtest.h>


#include "data/GameData.h"
#include "engine/Node.h"
#include "pvp/PvpReadyPanel.h"
#include "scenario/DuelRun.h"
#include "scenario/ShotRound.h"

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
  EXPECT_EQ(run.Scene().Watch().Duels(), 1);
  EXPECT_EQ(run.Scene().Watch().DuelsWon(), won ? 1 : 0);

  if (reaches) {
    EXPECT_FALSE(WithoutMisses(mine).empty()) << "no arrow of the player's in the target";
  }
  if (!reaches) {
    EXPECT_TRUE(run.RingsInTarget(1).empty()) << "a short bow's arrow in the target";
  }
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

// The player never touches: every turn of theirs runs out its 20 seconds, counted down on the
// HUD in whole seconds left, and is booked as a miss ("Miss" on the HUD, 0 in the slot, the arrow never shot taken
// away). An opponent planned to miss all five makes it 0 to 0: a draw, which is the player's,
// pays twice the fee, shown and saved.
TEST(Duel, TimeOutsAreMissesAndADrawPaysThePlayer) {
  test::DuelRun run(1, 21, std::nullopt, 300);
  ASSERT_TRUE(run.RunUntilInDuel());
  GameConfig& round = run.Round();
  round.bulls = {0, 0, 0, 0, 0};
  const int fee = round.pvpConfig.Fee;
  EXPECT_EQ(run.Coins(), 300 - fee);

  // One of the player's turns, second by second.
  ASSERT_TRUE(run.backend.RunUntil([&] { return round.turn == 1 && run.Scene().Watch().TurnStarted(); }, 60 * 60));
  tallowfen::GamePanelPvp& hud = *run.Hud();
  const std::size_t arrowsBefore = run.Scene().arrows.size();
  std::vector<std::string> shown;
  ASSERT_TRUE(run.backend.RunUntil(
      [&] {
        const std::string t = hud.timeTxt->text;
        if (hud.TimeObj->ActiveInHierarchy() && (shown.empty() || shown.back() != t)) shown.push_back(t);
        return round.HitNum == 4;
      },
      60 * 25));
  std::vector<std::string> countdown;
  for (int s = 19; s >= 0; --s) countdown.push_back(std::to_string(s));
  EXPECT_EQ(shown, countdown) << "the timer counts the whole seconds left, 19 down to 0 in the last one";
  EXPECT_FALSE(hud.TimeObj->ActiveInHierarchy());
  run.backend.Step();
  EXPECT_EQ(run.Scene().arrows.size(), arrowsBefore - 1) << "the arrow never shot stays in the bow";
  EXPECT_EQ(run.Slots(1)[0], tallowfen::GamePanelPvp::NoScore);
  ASSERT_TRUE(run.backend.RunUntil([&] { return hud.resultTxt->text == "Miss" && hud.resultTxt->color.a > 0.9f; }, 60 * 3))
      << "the camera's miss shows \"Miss\"";
  EXPECT_EQ(run.Slots(1)[0], "0") << "the miss is written with its result";

  ASSERT_TRUE(run.RunUntilOver());
  run.Step();
  EXPECT_EQ(run.Slots(1), std::vector<std::string>(5, "0"));
  EXPECT_EQ(run.Slots(2), std::vector<std::string>(5, "0"));
  EXPECT_EQ(run.Count(MsgDefine::Msg_DestroyLastArrow), 5);
  engine::Node* over = run.Panel("pvpOverPanel");
  EXPECT_TRUE(Shown(over, "YouWin"));
  EXPECT_FALSE(Shown(over, "YouLose"));
  EXPECT_EQ(run.Over()->YouCoin->text, std::to_string(2 * fee));
  EXPECT_EQ(run.Over()->PlayerCoin->text, "0");
  EXPECT_EQ(run.Coins(), 300 + fee);
  EXPECT_EQ(run.Scene().Watch().DuelsWon(), 1);
  const auto data = run.path;
  EXPECT_EQ(test::DuelRun::SavedCoins(data), 300 + fee);
}

// Rematch, as the built-in player presses it: the same stage and target, no fee, the board
// cleared, and the opponent shoots its same plan again.
TEST(Duel, ARematchIsFreeOnTheSameStageAndTheOpponentRepeatsItsPlan) {
  test::DuelRun run(2, 8, 0.9f, 500, {}, 2);
  ASSERT_TRUE(run.RunUntilInDuel());
  GameConfig& round = run.Round();
  const auto planned = round.bulls;
  const std::string target = round.JianBa;
  engine::Node* face = run.Scene().JianBa.Get();
  ASSERT_TRUE(run.RunUntilNoting([&] { return run.Over() != nullptr; }, 60 * 400));
  run.Step();
  const auto theirFirst = run.Slots(2);
  const int coinsAfterFirst = run.Coins();
  EXPECT_EQ(coinsAfterFirst, 500 - round.pvpConfig.Fee + (round.TotalBull >= round.TotalBullPlayer1 ? 2 * round.pvpConfig.Fee : 0));

  // The built-in player looks at the result and presses Rematch.
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Over() == nullptr; }, 60 * 5));
  EXPECT_EQ(run.Count(MsgDefine::Msg_Retry), 1);
  run.backend.Step();
  EXPECT_EQ(run.Coins(), coinsAfterFirst) << "a rematch costs nothing";
  EXPECT_EQ(round.pvpConfig.id, 2);
  EXPECT_EQ(round.JianBa, target);
  EXPECT_EQ(run.Scene().JianBa.Get(), face) << "the target stays";
  EXPECT_EQ(round.bulls, planned);
  EXPECT_EQ(run.Slots(1), std::vector<std::string>(5, tallowfen::GamePanelPvp::NoScore));
  EXPECT_EQ(run.Slots(2), std::vector<std::string>(5, tallowfen::GamePanelPvp::NoScore));
  EXPECT_EQ(round.HitNum + round.HitNumPlayer1, 10);
  EXPECT_LE(run.Scene().arrows.size(), 1u) << "the first duel's arrows are gone";

  ASSERT_TRUE(run.RunUntilOver());
  run.Step();
  EXPECT_EQ(run.Slots(2), theirFirst) << "the opponent repeats its plan";
  EXPECT_EQ(run.Scene().Watch().Duels(), 2);
  EXPECT_EQ(run.lines.size() > 0 && run.lines.back().rfind("duel 2: stage 2 ", 0) == 0, true) << run.lines.back();
}

// --pvp with a purse short of the fee: nothing is taken, and the duel menu opens on that stage
// with the shortage prompt over it, as its Play button would have it.
TEST(Duel, APlayTestWithTooFewCoinsOpensTheMenuOnItsStageWithTheShortagePrompt) {
  test::DuelRun run(3, 2, std::nullopt, 199);
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Panel("coinNotEnoughPanel") != nullptr; }, 60 * 5));
  EXPECT_EQ(tallowfen::SceneGame::CurView(), "pvp");
  EXPECT_EQ(run.Coins(), 199);
  engine::Node* menu = run.Scene().pvpPanel.Get();
  ASSERT_NE(menu, nullptr);
  auto* carousel = menu->GetComponentInChildren<tallowfen::PvpReadyPanel>();
  ASSERT_NE(carousel, nullptr);
  EXPECT_EQ(carousel->curIndex, 3);
  EXPECT_EQ(carousel->fee->text, "200");
  EXPECT_FALSE(run.Scene().isInitedGame) << "no duel was built";
  // Closing the prompt leaves the menu as it is.
  run.backend.RunFrames(60);
  ASSERT_TRUE(run.ui.Click("close"));
  run.backend.RunFrames(60);
  EXPECT_EQ(run.Panel("coinNotEnoughPanel"), nullptr);
  EXPECT_EQ(run.Coins(), 199);
  EXPECT_EQ(tallowfen::SceneGame::CurView(), "pvp");
}

// The way a player goes to a duel: the start screen's duel button, Play (the fee is taken), Back
// from the search (the fee stays spent), Play again (taken again), and the opponent found leads
// into the duel against it.
TEST(Duel, FromTheStartScreenBackFromMatchingKeepsTheFeeAndTheFoundOpponentIsPlayed) {
  test::ShotRound run(0, 5);
  engine::headless::UiDriver ui(run.backend);
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_LoadDone, 1500));
  // Today's sign-in comes up over the start screen after launch; it is taken first.
  ASSERT_TRUE(run.backend.RunUntil([&] { return ui.Find("ok") != nullptr; }, 60 * 3));
  run.backend.RunSeconds(0.8);
  ASSERT_TRUE(ui.Click("ok"));
  run.backend.RunSeconds(1.0);
  const int coins = tallowfen::UserData::GetInstance().GetCoin();
  ASSERT_TRUE(ui.Click("startPanel/pvp"));
  ASSERT_TRUE(run.backend.RunUntil([&] { return ui.Find("PlayBtn") != nullptr; }, 60 * 5));
  run.backend.RunFrames(30);
  EXPECT_EQ(tallowfen::SceneGame::CurView(), "pvp");
  ASSERT_TRUE(ui.Click("PlayBtn"));
  run.backend.RunFrames(30);
  const int fee = run.Round().pvpConfig.Fee;
  EXPECT_EQ(tallowfen::UserData::GetInstance().GetCoin(), coins - fee);
  ASSERT_NE(ui.Find("pvpMatchPanel"), nullptr);
  ASSERT_TRUE(ui.Click("TopBar/BackBtn"));
  run.backend.RunFrames(30);
  EXPECT_EQ(ui.Find("pvpMatchPanel"), nullptr);
  ASSERT_NE(ui.Find("PlayBtn"), nullptr) << "back on the stages";
  EXPECT_EQ(tallowfen::UserData::GetInstance().GetCoin(), coins - fee) << "the fee stays spent";

  ASSERT_TRUE(ui.Click("PlayBtn"));
  run.backend.RunFrames(2);
  EXPECT_EQ(tallowfen::UserData::GetInstance().GetCoin(), coins - 2 * fee) << "a second match, a second fee";
  ASSERT_TRUE(run.backend.RunUntil([&] { return !run.Round().PlayerId.empty() && ui.Find("Vs"); }, 60 * 21));
  const std::string opponent = run.Round().PlayerId;
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().isInitedGame && run.Scene().ruchang; }, 60 * 10));
  EXPECT_EQ(tallowfen::SceneGame::CurView(), "game");
  auto* hud = run.Scene().gamePanel->GetComponent<tallowfen::GamePanelPvp>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->PlayerName->text, opponent);
  EXPECT_EQ(tallowfen::UserData::GetInstance().GetCoin(), coins - 2 * fee);
}

// The campaign walk of the built-in player: after its fifth round it goes by the round's Menu,
// the map and the start screen's duel button to the duel menu, plays the stage its bow reaches,
// reads the result, and goes back by Menu and Back to the start screen and on with level 6.
TEST(Duel, TheCampaignWalkPlaysADuelAfterEveryFifthRound) {
  test::ShotRound run(0, 9, 0.8f);
  auto has = [&](const std::string& prefix) {
    return std::any_of(run.lines.begin(), run.lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  ASSERT_TRUE(run.backend.RunUntil([&] { return has("round 5: "); }, 60 * 60 * 15)) << "five rounds were not played";
  int coins = 0;
  ASSERT_TRUE(run.backend.RunUntil(
      [&] {
        if (has("duel 1: ")) return true;
        if (run.Count(MsgDefine::Msg_ShowPvpMatch) == 0) coins = tallowfen::UserData::GetInstance().GetCoin();
        return false;
      },
      60 * 60 * 5))
      << "no duel after the fifth round";
  EXPECT_EQ(run.Count(MsgDefine::Msg_ShowPvpMatch), 1) << "the duel menu's Play was pressed once";
  EXPECT_FALSE(has("round 6: ")) << "the duel comes before the next level";
  const std::string line = *std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& l) { return l.rfind("duel 1: ", 0) == 0; });
  EXPECT_EQ(line.rfind("duel 1: stage 1 ", 0), 0u) << line << " (the first bow reaches stage 1 only)";
  const bool won = line.find(" won ") != std::string::npos;
  EXPECT_EQ(tallowfen::UserData::GetInstance().GetCoin(), coins - 50 + (won ? 100 : 0));
  ASSERT_TRUE(run.backend.RunUntil([&] { return has("round 6: level 6 "); }, 60 * 60 * 4))
      << "the campaign did not go on after the duel";
  EXPECT_EQ(run.Scene().Watch().Duels(), 1);
  EXPECT_FALSE(has("duel 2: "));
}

}  // namespace
