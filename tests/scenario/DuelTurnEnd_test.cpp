// What is left over when a duel turn of the player's ends by its time-out: a purchase prompt left
// open, a purchase confirmed while the opponent's arrow flies, a draw still held.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/Camera.h"
#include "scenario/DuelRun.h"
#include "scene/ShotRules.h"

namespace {

using tallowfen::GameConfig;
using tallowfen::MsgDefine;

bool Up(engine::Node* n) { return n && n->ActiveInHierarchy() && !n->IsDestroyRequested(); }

constexpr glm::vec2 kCentre{540.0f, 960.0f};

bool RunUntilPlayersTurn(test::DuelRun& run) {
  return run.backend.RunUntil([&] { return run.Round().turn == 1 && run.Scene().Watch().TurnStarted(); }, 60 * 60);
}

// The name of the template the last live arrow was made from.
std::string LastArrow(test::DuelRun& run) {
  for (auto it = run.Scene().arrows.rbegin(); it != run.Scene().arrows.rend(); ++it)
    if (engine::Node* n = it->Get(); n && !n->IsDestroyRequested()) return n->Name();
  return "";
}

float FieldOfView(test::DuelRun& run) { return run.Scene().ShootCamera->GetComponent<engine::Camera>()->fieldOfView; }

// The wind list's Fletched arrow asked for on the player's turn, and the prompt left open
// through the turn's 20 seconds: the prompt goes with the turn, nothing is charged, the arrow
// kind stays. A purchase confirmed while the opponent's arrow flies (as a prompt opened on that
// turn is) leaves that arrow alone: it lands, the duel goes on, and the player's next arrow is
// of the new kind. The duel ends.
TEST(DuelTurnEnd, APurchasePromptClosesWithItsTurnAndALatePurchaseOnlyChangesThePlayersNextArrow) {
  test::DuelRun run(1, 21, std::nullopt, 1000);
  ASSERT_TRUE(run.RunUntilInDuel());
  GameConfig& round = run.Round();
  ASSERT_TRUE(RunUntilPlayersTurn(run));
  const int coins = run.Coins();
  ASSERT_TRUE(run.ui.Click("Item1"));
  run.backend.RunSeconds(0.5);
  ASSERT_TRUE(run.ui.Click("wind1"));
  run.backend.RunSeconds(1.0);
  ASSERT_NE(run.Panel("buySurePanel"), nullptr);

  ASSERT_TRUE(run.backend.RunUntil([&] { return round.HitNum == 4; }, 60 * 25)) << "the turn times out";
  run.backend.RunSeconds(1.0);
  if (run.Panel("buySurePanel") && round.turn == 2) run.ui.Click("buySurePanel/bg/Inner/ok");  // the old way in
  EXPECT_EQ(run.Panel("buySurePanel"), nullptr) << "the prompt closes when its turn ends";
  EXPECT_EQ(run.Coins(), coins) << "and charges nothing";
  EXPECT_EQ(round.DefWind.id, 1);

  // The opponent's arrow in flight.
  ASSERT_TRUE(run.backend.RunUntil(
      [&] {
        engine::Node* n = run.Scene().arrows.empty() ? nullptr : run.Scene().arrows.back().Get();
        auto* a = n ? n->GetComponent<tallowfen::Arrow>() : nullptr;
        return a && a->Flying() && a->Shooter() == tallowfen::ShotScene::OpponentSide;
      },
      60 * 20));
  engine::Handle<engine::Node> flying = run.Scene().arrows.back();
  const std::size_t arrowsBefore = run.Scene().arrows.size();
  round.DefWind = tallowfen::GameData::GetInstance().arrowData[2];
  tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::Msg_ChangeArrow);
  run.backend.Step();
  EXPECT_TRUE(Up(flying.Get())) << "the opponent's arrow flies on";
  EXPECT_EQ(run.Scene().arrows.size(), arrowsBefore);
  ASSERT_TRUE(RunUntilPlayersTurn(run)) << "the opponent's shot ends its turn";
  EXPECT_EQ(LastArrow(run), "arrow_2") << "the player's next arrow is the bought kind";
  EXPECT_TRUE(run.RunUntilOver()) << "the duel ends";
}

// A draw held when the player's turn times out is called off there: the hand idle, the camera's
// zoom back, the touch forgotten. Letting go during the opponent's turn does nothing, and on the
// next turn a tap is too short to shoot and a draw runs its full time before it lets go by itself.
TEST(DuelTurnEnd, ATimeOutCallsOffTheDrawHeldThroughIt) {
  test::DuelRun run(1, 21, std::nullopt, 1000);
  ASSERT_TRUE(run.RunUntilInDuel());
  GameConfig& round = run.Round();
  round.bulls = {0, 0, 0, 0, 0};
  ASSERT_TRUE(RunUntilPlayersTurn(run));
  // Three seconds before the time-out: well short of the draw's own time limit.
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Hud()->timeCounter < 3.0f; }, 60 * 20));
  run.backend.Press(kCentre);
  run.backend.Step();
  ASSERT_TRUE(run.Scene().validTouch) << "the draw starts";
  int i = 0;
  ASSERT_TRUE(run.backend.RunUntil(
      [&] {
        run.backend.Move(kCentre + glm::vec2(static_cast<float>(++i % 2), 0.0f));
        return round.HitNum == 4;
      },
      60 * 25));
  run.backend.Move(kCentre);
  run.backend.Step();
  EXPECT_FALSE(run.Scene().validTouch) << "the time-out calls the draw off";
  EXPECT_EQ(run.Scene().count, 0.0f);
  EXPECT_EQ(FieldOfView(run), 60.0f) << "the drawing zoom goes back at once";
  run.backend.RunSeconds(2.0);
  EXPECT_EQ(FieldOfView(run), 60.0f) << "and stays back through the opponent's turn";
  run.backend.Release(kCentre);
  run.backend.Step();
  EXPECT_EQ(round.HitNum, 4) << "letting go then shoots nothing";

  ASSERT_TRUE(run.backend.RunUntil([&] { return round.turn == 2; }, 60 * 10));
  ASSERT_TRUE(RunUntilPlayersTurn(run));
  run.backend.RunSeconds(0.5);
  const int hits = round.HitNum;
  run.backend.Press(kCentre);
  run.backend.RunSeconds(0.1);
  run.backend.Release(kCentre);
  run.backend.RunSeconds(0.5);
  EXPECT_EQ(round.HitNum, hits) << "a tap is called off";
  run.backend.Press(kCentre);
  for (int f = 0; f < 60 * 5; ++f) {
    run.backend.Move(kCentre + glm::vec2(static_cast<float>(f % 2), 0.0f));
    run.backend.Step();
  }
  EXPECT_EQ(round.HitNum, hits) << "five seconds of drawing do not let go by themselves";
  EXPECT_TRUE(run.Scene().validTouch);
  run.backend.Release(kCentre);
  run.backend.Step();
  EXPECT_EQ(round.HitNum, hits - 1) << "letting go shoots";
}

// The duel's draw ring follows the scene's drawing time as the single-player ring does: a finger
// resting still adds no drawing time, so the ring stands still with it.
TEST(DuelTurnEnd, TheDrawRingFollowsTheDrawingTime) {
  test::DuelRun run(1, 21, std::nullopt, 1000);
  ASSERT_TRUE(run.RunUntilInDuel());
  ASSERT_TRUE(RunUntilPlayersTurn(run));
  run.backend.RunSeconds(0.5);
  run.backend.Press(kCentre, 1);
  run.backend.Step();
  for (int f = 0; f < 60; ++f) {
    run.backend.Move(kCentre + glm::vec2(static_cast<float>(f % 2), 0.0f), 1);
    run.backend.Step();
  }
  ASSERT_TRUE(run.Scene().validTouch);
  run.backend.RunSeconds(2.0);  // the finger rests
  const float held = run.Scene().count;
  EXPECT_NEAR(held, 1.0f, 0.05f);
  tallowfen::GamePanelPvp& hud = *run.Hud();
  EXPECT_NEAR(hud.timeFill->fillAmount, 1.0f - held / tallowfen::shot_rules::SelfRelease, 0.01f);
  run.backend.Release(kCentre, 1);
  run.backend.Step();
}

}  // namespace
