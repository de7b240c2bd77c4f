// Whole rounds of the real game, headless: played by touch from the first press to the round's
// end, with what the player sees (rings, counters, stuck arrows, the camera) and what is saved.
#include <gtest/gtest.h>

#include <regex>

#include "menus/BowRangePanel.h"
#include "scene/ArrowRings.h"
#include "scenario/ShotRound.h"
#include "targets/AnimalJianba.h"
#include "targets/Gift.h"
#include "targets/Jianba.h"

namespace {

using tallowfen::MsgDefine;
using test::ShotRound;

// Level 1 played by the built-in player, which presses, drags and lets go like a person: every
// shot line matches the arrow stuck in the face, the counters add up, the win is saved with its
// stars and score, the next level opens, and the win panel's choice builds it.
TEST(ShotRound, ALevelIsPlayedFromTheFirstPressToTheWinPanelsChoiceAndSaved) {
  ShotRound run(1, 4, 1.0f);
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().winPanel.Get() != nullptr; }, 60 * 120));
  auto& round = run.Round();
  const int shots = round.config.HitChance;
  EXPECT_EQ(round.HitNum, 0);
  ASSERT_EQ(static_cast<int>(run.lines.size()), shots + 1) << "a line per shot and one for the round";
  std::regex shotLine(R"(shot (\d+): level 1, ring (\d+), wind 0\.0, arrows left (\d+))");
  int total = 0;
  const auto arrows = run.Arrows();
  ASSERT_GE(static_cast<int>(arrows.size()), shots);
  const glm::vec3 centre = round.JianBaCenter->Position();
  for (int i = 0; i < shots; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(run.lines[static_cast<std::size_t>(i)], m, shotLine)) << run.lines[static_cast<std::size_t>(i)];
    const int ring = std::stoi(m[2]);
    total += std::min(ring, 10);
    // The arrow of that shot is in the target, in the ring the line reports.
    tallowfen::Arrow* a = arrows[static_cast<std::size_t>(i)];
    EXPECT_TRUE(a->GetNode()->IsChildOf(run.Scene().JianBa.Get())) << i;
    const glm::vec3 tip = a->GetNode()->Position();
    EXPECT_EQ(tallowfen::ArrowRings::RingOf(tip, centre), ring) << i;
    EXPECT_GE(ring, 8) << "a skilled player keeps near the centre";
  }
  EXPECT_EQ(round.TotalBull, total);
  EXPECT_EQ(run.Count(MsgDefine::Msg_Ready), shots);
  EXPECT_EQ(run.Count(MsgDefine::Msg_Shoot), shots);
  EXPECT_TRUE(round.CurData.OneComplete);
  const int score = total + 10 * round.ArrowNum;
  EXPECT_EQ(round.CurData.Score, score);
  EXPECT_EQ(run.lines.back(), "round 1: level 1 won, score " + std::to_string(score) + ", stars " +
                                  std::to_string(round.CurData.Star) + ", coins " + std::to_string(round.Coin));
  const tallowfen::LevelData saved = tallowfen::UserData::GetInstance().GetLevelInfo(1, 1);
  EXPECT_EQ(saved.Score, score);
  EXPECT_EQ(saved.Star, round.CurData.Star);
  EXPECT_TRUE(tallowfen::UserData::GetInstance().IsLevelUnlock(1, 2));
  EXPECT_FLOAT_EQ(run.runtime.GetTime().TimeScale(), 1.0f);
  // The player takes the next level.
  ASSERT_TRUE(run.backend.RunUntil(
      [&] { return run.Scene().isInitedGame && round.config.id == 2 && run.Scene().ruchang; }, 60 * 30));
  EXPECT_EQ(run.Scene().Watch().Shots(), shots);
  EXPECT_EQ(run.Scene().Watch().Rounds(), 1);
}

// Drawing time counts on frames where the button is held or the finger moves: the held mouse
// lets go by itself after 10.75 s; a finger resting on the glass neither draws nor shoots.
TEST(ShotRound, TheHeldButtonReleasesAt1075SecondsAndAStillFingerNeverShoots) {
  ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  const double pressed = run.runtime.GetTime().GameTime();
  run.backend.Press(run.ScreenCentre());
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_HitPos, 60 * 12));
  EXPECT_NEAR(run.runtime.GetTime().GameTime() - pressed, 10.75, 0.05);
  EXPECT_FALSE(run.Scene().validTouch);
  run.backend.Release(run.ScreenCentre());
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready));
  ASSERT_TRUE(run.RunUntilReadyToShoot());

  const int hits = run.Round().HitNum;
  run.watch.Take();
  run.backend.Press(run.ScreenCentre(), 1);  // a finger that is not the mouse
  run.backend.RunFrames(60 * 12);
  EXPECT_TRUE(run.Scene().validTouch);
  EXPECT_FLOAT_EQ(run.Scene().count, 0.0f);
  EXPECT_EQ(run.Count(MsgDefine::Msg_HitPos), 0);
  EXPECT_EQ(run.Round().HitNum, hits);
  // Once it moves the draw counts, and lifting it shoots.
  for (int i = 0; i < 60; ++i) {
    run.backend.Move(run.ScreenCentre() + glm::vec2(float(i % 2), 0.0f), 1);
    run.backend.Step();
  }
  EXPECT_NEAR(run.Scene().count, 1.0f, 0.05f);
  run.backend.Release(run.ScreenCentre(), 1);
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_HitPos, 10));
  EXPECT_EQ(run.Round().HitNum, hits - 1);
}

// Dragging past the limits pins the aim at −9° and the anchor follows the finger; the arrow then
// passes beside the target, the camera plays the miss sequence and the shot counts as a miss.
TEST(ShotRound, AShotPastTheTargetIsAMissShownByTheCamera) {
  ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  run.watch.Take();
  run.Draw(2.0f, {-500.0f, 0.0f});
  const glm::vec3 angles = run.Scene().handRoot->LocalEulerAngles();
  EXPECT_NEAR(angles.y, 351.0f, 0.6f) << "pinned at the left limit (give or take the sway)";
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready));
  run.backend.Step();  // the scene hears it
  EXPECT_EQ(run.Round().MissNum, 1);
  EXPECT_EQ(run.Round().CurBull, 0);
  EXPECT_EQ(run.Count(MsgDefine::Msg_JianbaDown), 1);
  ASSERT_EQ(run.Arrows().size(), 2u);  // the one that missed and the next one in the bow
  EXPECT_FALSE(run.Arrows().front()->GetNode()->IsChildOf(run.Scene().JianBa.Get()));
  EXPECT_FLOAT_EQ(run.runtime.GetTime().TimeScale(), 1.0f);
}

// Tried again while the arrow is in the air: the new try starts with the camera at rest, not
// chasing the next arrow waiting under the ground, and its shot goes to the target.
TEST(ShotRound, ARoundTriedAgainWhileTheArrowFliesStartsWithTheCameraAtRest) {
  ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  run.Draw(1.0f);
  ASSERT_TRUE(run.backend.RunUntil([&] { return !run.Arrows().empty() && run.Arrows().front()->Flying(); }, 120));
  tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Retry);
  run.backend.Step();
  // The new try: through the shooting view's entrance, to a ready bow.
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().canRuchang && !run.Scene().ruchang; }, 600));
  run.backend.Press(run.ScreenCentre());
  run.backend.Step();
  run.backend.Release(run.ScreenCentre());
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  run.backend.RunFrames(120);
  EXPECT_LT(glm::distance(run.Scene().ShootCamera->Position(), run.Scene().ShootPos), 1e-3f);
  EXPECT_FLOAT_EQ(run.runtime.GetTime().TimeScale(), 1.0f);
  run.watch.Take();
  run.Draw(1.0f);
  const std::vector<glm::vec3> aims = run.AimPoints();
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_NEAR(aims[0].z, run.Round().JianBaCenter->Position().z, 0.05f) << "aimed at the target's face";
}

// Level 37 stands 20.5 away, out of the first bow's reach: the arrow comes down short, the shot
// is a miss, and the game runs at normal speed again.
TEST(ShotRound, AWeakBowFallsShortAndTheRoundGoesOn) {
  ShotRound run(37);
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().isInitedGame; }, 1500));
  EXPECT_FALSE(run.Round().BowRangeEnough);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  // The notice that the bow is too weak covers the view until the player closes it.
  engine::Node* notice = nullptr;
  ASSERT_TRUE(run.backend.RunUntil([&] { return (notice = run.Scene().UIRoot->Find("bowRangePanel")) != nullptr; }, 60));
  notice->GetComponent<tallowfen::BowRangePanel>()->OnClickClose();
  run.backend.RunFrames(30);
  run.watch.Take();
  run.Draw(1.0f);
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready));
  EXPECT_EQ(run.Round().MissNum, 1);
  EXPECT_LE(run.Arrows().front()->GetNode()->Position().y, 0.2f);
  EXPECT_LT(run.Arrows().front()->GetNode()->Position().z, run.Round().JianBaCenter->Position().z);
  EXPECT_FLOAT_EQ(run.runtime.GetTime().TimeScale(), 1.0f);
}

// Level 36's target slides; it stands still from the release until the arrow is in, and the
// stuck arrow slides with it afterwards.
TEST(ShotRound, AMovingTargetStopsForTheShotAndCarriesItsArrow) {
  ShotRound run(36, 2, 1.0f);
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().Watch().Shots() == 1; }, 60 * 30));
  engine::Node* target = run.Scene().JianBa.Get();
  auto* jianba = target->GetComponentInChildren<tallowfen::Jianba>();
  ASSERT_NE(jianba, nullptr);
  ASSERT_EQ(jianba->JianBaMode, 2);
  const glm::vec3 atRelease = jianba->move->Position();
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_JianbaBlink, 60 * 20));
  EXPECT_LT(glm::distance(jianba->move->Position(), atRelease), 1e-4f) << "still while the arrow flies";
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready));
  tallowfen::Arrow* first = run.Arrows().front();
  ASSERT_TRUE(first->GetNode()->IsChildOf(target));
  const glm::vec3 stuck = first->GetNode()->Position();
  const glm::vec3 atReady = jianba->move->Position();
  run.backend.RunFrames(60);
  EXPECT_GT(glm::distance(jianba->move->Position(), atReady), 0.05f) << "moving again";
  const glm::vec3 arrowMoved = first->GetNode()->Position() - stuck;
  const glm::vec3 targetMoved = jianba->move->Position() - atReady;
  EXPECT_LT(glm::distance(arrowMoved, targetMoved), 0.01f) << "the arrow rides with the target";
}

// On an animal level every shot brings a new animal.
TEST(ShotRound, AnAnimalLevelPutsUpANewAnimalAfterEveryShot) {
  ShotRound run(47, 3, 0.8f);
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().isInitedGame && run.Scene().JianBa; }, 1500));
  engine::Node* before = run.Scene().JianBa.Get();
  ASSERT_NE(before->GetComponentInChildren<tallowfen::AnimalJianba>(), nullptr);
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().Watch().Shots() == 1; }, 60 * 30));
  ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready));
  run.backend.Step();
  engine::Node* after = run.Scene().JianBa.Get();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_NE(after->GetComponentInChildren<tallowfen::AnimalJianba>(), nullptr);
  EXPECT_EQ(run.Count(MsgDefine::Msg_JianbaDown), 1);
}

// An animal that is hit falls with the arrow in it and goes when it lies flat, which is before
// the camera is back at the shooter: the round still goes on to its end, shot after shot.
TEST(ShotRound, AnimalsThatFallWithTheirArrowsLetTheRoundGoOnToItsEnd) {
  ShotRound run(47, 4, 1.0f);
  run.backend.Step();
  tallowfen::UserData& user = tallowfen::UserData::GetInstance();
  user.UnlockBow(2);  // the bow that reaches 24.5
  user.EquipBow(2);
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().winPanel.Get() || run.Scene().losePanel.Get(); }, 60 * 300));
  EXPECT_TRUE(run.Round().BowRangeEnough);
  EXPECT_NE(run.Scene().winPanel.Get(), nullptr) << "a near-perfect player wins it";
  EXPECT_EQ(run.Scene().Watch().Shots(), run.Round().config.HitChance);
  EXPECT_EQ(run.Count(MsgDefine::Msg_JianbaDown), run.Scene().Watch().Shots());
  EXPECT_EQ(run.Count(MsgDefine::Msg_Ready), run.Scene().Watch().Shots());
}

// The near-perfect player holds the sight on the mark through the strongest sway and wind of
// the campaign and leads a sliding and a wandering target: it wins the last levels of the peak.
TEST(ShotRound, ANearPerfectPlayerWinsThePeaksHardestLevels) {
  for (const int level : {109, 119, 120}) {  // sliding, on a path, animals
    SCOPED_TRACE(level);
    ShotRound run(level, 2, 1.0f);
    run.backend.Step();
    tallowfen::UserData& user = tallowfen::UserData::GetInstance();
    user.UnlockBow(4);
    user.EquipBow(4);
    ASSERT_TRUE(
        run.backend.RunUntil([&] { return run.Scene().winPanel.Get() || run.Scene().losePanel.Get(); }, 60 * 300));
    EXPECT_NE(run.Scene().winPanel.Get(), nullptr);
    int good = 0;
    for (const std::string& line : run.lines)
      if (line.find("ring 10,") != std::string::npos || line.find("ring 11,") != std::string::npos) ++good;
    EXPECT_GE(good, run.Round().config.HitChance - 1) << "ten or the bull's eye with nearly every arrow";
  }
}

// The bonus rack, played through: every box hit scores 5 (its colour on show) or 2, ten times
// over on the first play of the day, and the round ends as a win that pays the level's id plus
// the points.
TEST(ShotRound, ABonusLevelScoresBoxesOfTheColourOnShowAndOfOthers) {
  ShotRound run(5, 6, 1.0f);
  run.backend.Step();
  tallowfen::UserData::GetInstance().UnlockLevel(1, 5);  // a player reaches it through levels 1 to 4
  ASSERT_TRUE(run.backend.RunUntil([&] { return run.Scene().winPanel.Get() != nullptr; }, 60 * 200));
  std::vector<int> points;
  for (const auto& e : run.watch.Entries())
    if (e.name == MsgDefine::Msg_HitResult)
      if (const int* v = std::any_cast<int>(&e.payload)) points.push_back(-*v);
  ASSERT_FALSE(points.empty());
  int sum = 0;
  for (int p : points) {
    EXPECT_TRUE(p == 50 || p == 20) << p;
    sum += p;
  }
  EXPECT_NE(std::count(points.begin(), points.end(), 50), 0) << "a box of the colour on show";
  EXPECT_NE(std::count(points.begin(), points.end(), 20), 0) << "a box of another colour";
  auto& round = run.Round();
  EXPECT_EQ(round.TotalBull, sum);
  EXPECT_EQ(round.red + round.yellow + round.blue, static_cast<int>(points.size()));
  EXPECT_EQ(round.Coin, 5 + sum);
  int dead = 0;
  for (auto* g : run.Scene().JianBa->GetComponentsInChildren<tallowfen::Gift>(true)) dead += g->isDie ? 1 : 0;
  EXPECT_EQ(dead, static_cast<int>(points.size()));
}

// What the player aims at is what the arrow hits, at every distance: the stuck tip lies within
// 0.01 of where the sight's line through the shooting camera met the face when the finger lifted.
TEST(ShotRound, TheArrowLandsWhereTheSightsLineMetTheFaceAtEveryDistance) {
  ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  glm::vec3 sighted{0.0f};
  const int observer = run.runtime.Messages().Subscribe(
      [&](engine::MessageTrace::Event e, std::string_view name, const std::any&) {
        if (e == engine::MessageTrace::Event::Published && name == MsgDefine::Msg_HitPos) sighted = run.SightOnFace();
      });
  const glm::vec2 drags[] = {{0, 0}, {60, 40}, {-80, -30}};
  int checked = 0;
  for (double distance : {10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0}) {
    auto& scene = run.Scene();
    run.Round().config.JianBaDistance = distance;
    scene.SetJianBa();
    run.backend.Step();
    scene.ChangeArrow();  // the waiting arrow takes the new target
    run.backend.Step();
    for (const glm::vec2& drag : drags) {
      ASSERT_TRUE(run.RunUntilReadyToShoot());
      run.Round().Wind = 0.0f;
      ASSERT_FALSE(run.Arrows().empty());
      tallowfen::Arrow* shot = run.Arrows().back();  // the one waiting in the bow
      run.Draw(0.7f, drag);
      ASSERT_TRUE(run.RunUntilMessage(MsgDefine::Msg_Ready)) << distance;
      const glm::vec3 centre = run.Round().JianBaCenter->Position();
      EXPECT_NEAR(sighted.z, centre.z, 1e-3f);
      if (tallowfen::ArrowRings::RingOf(sighted, centre) == 0) continue;  // off the face: no arrow to look at
      ASSERT_TRUE(shot->GetNode()->IsChildOf(scene.JianBa.Get())) << distance;
      const glm::vec3 tip = shot->GetNode()->Position();
      EXPECT_LT(glm::length(glm::vec2(tip) - glm::vec2(sighted)), 0.01f) << "distance " << distance;
      EXPECT_EQ(run.Round().CurBull, tallowfen::ArrowRings::RingOf(sighted, centre)) << distance;
      ++checked;
      run.Round().HitNum = 5;  // keep the round going
      run.Round().ArrowNum = 5;
    }
  }
  run.runtime.Messages().Unsubscribe(observer);
  EXPECT_GE(checked, 14) << "most of these shots are on the face";
}

}  // namespace
