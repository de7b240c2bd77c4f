// A PVP match in the real game, headless: each turn begins when its banner has gone; the player
// shoots by touch on its turns, the computer opponent draws 1 to 5 s after its banner, lets go 3
// to 8 s later and hits the rings it planned.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "scene/LevelStart.h"
#include "scenario/ShotRound.h"

namespace {

using tallowfen::GameConfig;
using tallowfen::MsgDefine;

TEST(ShotPvp, TurnsAlternateAndTheOpponentHitsItsPlannedRings) {
  test::ShotRound run(0, 11);
  // The start view is up; the PVP screen would now fill the round state and go.
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_LoadDone, 1500));
  run.backend.RunFrames(60);
  ASSERT_EQ(tallowfen::SceneGame::CurView(), "start");
  GameConfig& round = run.Round();
  round.GameMode = GameConfig::PvpMode;
  round.pvpConfig = tallowfen::GameData::GetInstance().pvpData[1];
  round.JianBa = tallowfen::TargetPathFor(round.pvpConfig.JianbaMode, 1);
  round.PlayerData.EquipArrow = 1;
  round.PlayerData.EquipBow = 1;
  round.PlayerData.EquipHero = 2;
  round.PlayerData.EquipEffect = 0;
  round.RandomBulls();
  const auto planned = round.bulls;
  tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GoTo, std::any(std::string("game")));
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().isInitedGame && run.Scene().ruchang; }, 1500));

  std::vector<int> opponentRings;
  int playerShots = 0;
  for (int turn = 0; turn < 10; ++turn) {
    const int side = round.turn;
    // The turn begins when its banner has gone, a second after it went up; a draw made while
    // the banner is up shoots nothing (else a second shot could follow in the same turn).
    run.watch.Take();
    if (side == 1) {
      run.Draw(0.7f);
      EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 0) << "a shot while the banner of turn " << turn << " was up";
    }
    ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Player1Shoot, 90)) << "no banner ended turn " << turn;
    if (side == 1) {
      ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().canOp; }, 60));
      run.Draw(1.0f);
      ++playerShots;
    } else {
      // Nobody's touch counts on the opponent's turn.
      run.Draw(1.0f);
      EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 0) << "the player's touch during the opponent's turn";
      const double banner = run.runtime.GetTime().GameTime();
      ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Shoot, 60 * 20));
      const double took = run.runtime.GetTime().GameTime() - banner + 1.0;  // the second spent drawing above
      EXPECT_GE(took, 4.0 - 0.1);
      EXPECT_LE(took, 13.0 + 0.1);
    }
    ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready, 60 * 30)) << "turn " << turn;
    if (side == 2) opponentRings.push_back(round.CurBullPlayer1);
    run.backend.Step();  // the scene hears it and passes the turn
    if (turn < 9 && round.CanShootPVP()) {
      EXPECT_NE(round.turn, side) << "turn " << turn;
    }
  }
  ASSERT_EQ(opponentRings.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(opponentRings[k], std::min(planned[k], 11)) << k;
  EXPECT_EQ(playerShots, 5);
  EXPECT_EQ(round.HitNum, 0);
  EXPECT_EQ(round.HitNumPlayer1, 0);
  int total = 0;
  for (int p : planned) total += p;
  EXPECT_EQ(round.TotalBullPlayer1, total);
  EXPECT_EQ(run.Scene().Watch().Rounds(), 1);
}

}  // namespace
