/*
 * Checks the bonus round's rack of coloured boxes: its build from the template, its place in the
 * scene, the shuffle of its boxes, the hit effect and its removal. The tests build their racks
 * through a fixture that owns a seeded runtime and a headless backend, and step frames by hand.
 * Positions are read after at least one step, and messages take effect in the frame after they are
 * published. The uniformity test alone calls the static shuffle directly, without a rack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <glm/glm.hpp>

#include "platform/PlatformComponents.h"
#include "screens/ScreensComponents.h"
#include "targets/TargetsComponents.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "gameplay/GameConfig.h"
#include "targets/Gift.h"
#include "targets/Jiazi.h"

namespace {

using tallowfen::GameConfig;
using tallowfen::Gift;
using tallowfen::Jiazi;

// Local positions in the rack: columns at x -1, 0 and 1, rows 0.84 apart in z. Since z points up
// once the rack stands, the first three entries are the top row.
const std::array<glm::vec3, 9> kPlaces = {{{-1, 0, 2.1f}, {0, 0, 2.1f}, {1, 0, 2.1f},
                                           {-1, 0, 1.26f}, {0, 0, 1.26f}, {1, 0, 1.26f},
                                           {-1, 0, 0.42f}, {0, 0, 0.42f}, {1, 0, 0.42f}}};

// A bonus round's rack from the shipped template, in a run with its own seed.
struct Rack {
  // Members initialise in declaration order, so rt has to stay declared before backend, which is
  // built from it.
  explicit Rack(std::uint64_t seed, double distance = 30.0) : rt(Options(seed)), backend(rt) {
    tallowfen::RegisterPlatformComponents();
    tallowfen::RegisterScreensComponents();
    tallowfen::RegisterTargetsComponents();
    // Set before Build, because the rack's z position follows from this distance.
    GameConfig::GetInstance().config.JianBaDistance = distance;
    scene = engine::Node::Create("SceneGame");
  }

  static engine::RuntimeOptions Options(std::uint64_t seed) {
    engine::RuntimeOptions o;
    o.seed = seed;
    return o;
  }

  engine::Node* Build() {
    // No frame is stepped here; callers do that themselves before they read positions or send
    // messages.
    engine::Node* node = engine::Resources::Instantiate(engine::Resources::Load("prefab/jianba/jiazi"), scene);
    return node;
  }

  // The colour (score) standing at each of the nine places, in the places' own order.
  static std::array<int, 9> Layout(const engine::Node& rack) {
    // A place that no gift stands on keeps 0, which is not one of the scores 1 to 3 the template
    // uses.
    std::array<int, 9> colours{};
    for (Gift* g : rack.GetComponentsInChildren<Gift>(true)) {
      const glm::vec3 p = g->GetNode()->LocalPosition();
      for (std::size_t i = 0; i < kPlaces.size(); ++i)
        if (glm::distance(p, kPlaces[i]) < 1e-4f) colours[i] = g->score;
    }
    return colours;
  }

  engine::Runtime rt;
  engine::headless::HeadlessBackend backend;
  engine::Node* scene = nullptr;
};

TEST(Jiazi, TemplateBuildsNineBoxesInThreeColoursWithoutComplaint) {
  Rack r(1);
  // Capturing starts after the fixture is set up, so only lines logged by the build and the first
  // frame count.
  engine::LogCapture log;
  engine::Node* rack = r.Build();
  ASSERT_NE(rack, nullptr);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  Jiazi* jiazi = rack->GetComponent<Jiazi>();
  ASSERT_NE(jiazi, nullptr);
  EXPECT_FLOAT_EQ(jiazi->preLen, 16.0f);
  ASSERT_EQ(jiazi->boxs.size(), 9u);
  std::map<int, int> perColour;
  for (const auto& handle : jiazi->boxs) {
    engine::Node* box = handle.Get();
    ASSERT_NE(box, nullptr);
    Gift* gift = box->GetComponent<Gift>();
    ASSERT_NE(gift, nullptr) << box->Name();
    ++perColour[gift->score];
    EXPECT_TRUE(box->CompareTag(Gift::Tag)) << box->Name();
    auto* collider = box->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr) << box->Name();
    EXPECT_TRUE(collider->isTrigger) << box->Name();
    EXPECT_NE(box->GetComponent<engine::MeshRenderer>(), nullptr) << box->Name();
    // One renderer is the box's own, found just above; a second has to come from something below
    // it.
    EXPECT_GT(box->GetComponentsInChildren<engine::MeshRenderer>().size(), 1u) << box->Name() << " has no ribbon";
  }
  EXPECT_EQ(perColour, (std::map<int, int>{{1, 3}, {2, 3}, {3, 3}}));
  ASSERT_TRUE(jiazi->boxeff);
  EXPECT_FALSE(jiazi->boxeff->ActiveSelf());

  r.backend.Step();
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(Jiazi, StandsTwentyUnitsBeyondATargetOfTheSameDistanceWithItsWallAndIsTheCentre) {
  for (double distance : {18.0, 30.0, 52.5}) {
    Rack r(3, distance);
    engine::Node* rack = r.Build();
    r.backend.Step();
    // A distance of 30 puts the rack at z 14, and 18 puts it at z 2.
    const float z = static_cast<float>(distance) - 16.0f;
    EXPECT_NEAR(glm::distance(rack->Position(), glm::vec3(0, 0, z)), 0.0f, 1e-4f) << distance;
    // An ordinary target stands at distance minus GameConfig::PreLen. At distance 30 the rack is
    // at 14 and the target at -6, which makes the gap 20.
    EXPECT_NEAR(rack->Position().z - (static_cast<float>(distance) - GameConfig::PreLen), 20.0f, 1e-4f);
    engine::Node* wall = rack->GetComponent<Jiazi>()->wall.Get();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Name(), "wall");
    EXPECT_NEAR(glm::distance(wall->Position(), glm::vec3(0, 0, z)), 0.0f, 1e-4f);
    EXPECT_EQ(GameConfig::GetInstance().JianBaCenter.Get(), rack);
    // Upright: the rows climb with the rack's local z.
    EXPECT_NEAR(rack->TransformPoint({0, 0, 2.1f}).y - rack->TransformPoint({0, 0, 0.42f}).y, 1.68f, 1e-4f);
  }
}

TEST(Jiazi, ShuffleFillsEveryPlaceAndRepeatsUnderTheSameSeed) {
  std::set<std::array<int, 9>> layouts;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    std::array<int, 9> first{}, again{};
    for (auto* out : {&first, &again}) {
      // Each pass gets its own runtime from the same seed, and the first is gone before the second
      // starts, so equal layouts come from the seed and not from carried-over state.
      Rack r(seed);
      engine::Node* rack = r.Build();
      r.backend.Step();
      *out = Rack::Layout(*rack);
      // Every box sits on a place of its own.
      std::set<std::pair<int, int>> taken;
      for (const auto& box : rack->GetComponent<Jiazi>()->boxs) {
        const glm::vec3 p = box->LocalPosition();
        EXPECT_TRUE(std::any_of(kPlaces.begin(), kPlaces.end(),
                                [&](const glm::vec3& q) { return glm::distance(p, q) < 1e-4f; }));
        // Rounding to hundredths gives exact integer keys, for example z 1.26 becomes 126. Nine
        // different keys, each on a known place, mean that no two boxes share one.
        taken.insert({static_cast<int>(std::lround(p.x * 100)), static_cast<int>(std::lround(p.z * 100))});
      }
      EXPECT_EQ(taken.size(), 9u) << "seed " << seed;
    }
    EXPECT_EQ(first, again) << "seed " << seed;
    layouts.insert(first);
  }
  // Nine boxes in three colours allow 1680 layouts, so twelve seeds should rarely collide; the
  // bound leaves room for two repeats.
  EXPECT_GE(layouts.size(), 10u);
}

TEST(Jiazi, TwoRacksInOneRunStandDifferently) {
  Rack r(7);
  engine::Node* first = r.Build();
  r.backend.Step();
  // Layout returns a copy, so the comparison still holds after the first rack is destroyed. The
  // runtime is not reseeded in between, so the second rack must not repeat the first one's
  // shuffle.
  const auto a = Rack::Layout(*first);
  engine::Destroy(first);
  engine::Node* second = r.Build();
  r.backend.Step();
  EXPECT_NE(a, Rack::Layout(*second));
}

// Every order of three items turns up about as often: a shuffle drawing from 0 … j - 1 instead
// of 0 … j would only ever produce the two rotations.
TEST(Jiazi, ReshuffleIsUniform) {
  engine::Runtime rt;
  std::map<std::vector<float>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<glm::vec3> list = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    Jiazi::Reshuffle(list);
    ++seen[{list[0].x, list[1].x, list[2].x}];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    // 6000 runs over 6 orders give 1000 each on average, with a standard deviation near 29, so the
    // bounds lie about five deviations out.
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

TEST(Jiazi, BurstShowsWhereTheBoxWasHitForRealTimeOnly) {
  Rack r(2);
  engine::Node* rack = r.Build();
  r.backend.Step();
  Jiazi* jiazi = rack->GetComponent<Jiazi>();
  engine::Node* hitBox = jiazi->boxs[4].Get();
  const glm::vec3 centre = hitBox->Position();
  // Slightly off the box's centre and in front of the rack, so an effect placed at the box instead
  // of at the hit would fail.
  const glm::vec3 hit(centre.x + 0.1f, centre.y - 0.05f, rack->Position().z - 0.6f);

  // The arrow camera's slow motion must not stretch the burst.
  r.rt.GetTime().SetTimeScale(0.25f);
  tallowfen::MSGCenter::GetInstance().RunListener(tallowfen::MsgDefine::Msg_ShowBoxEff, hit);
  r.backend.Step();
  engine::Node* eff = jiazi->boxeff.Get();
  ASSERT_TRUE(eff->ActiveInHierarchy());
  EXPECT_NEAR(glm::distance(eff->Position(), hit), 0.0f, 1e-4f);
  engine::Node* nearest = nullptr;
  for (const auto& b : jiazi->boxs)
    if (!nearest || glm::distance(b->Position(), hit) < glm::distance(nearest->Position(), hit)) nearest = b.Get();
  // Guards the test's own numbers: the offset must leave the chosen box the closest one to the
  // hit.
  EXPECT_EQ(nearest, hitBox);

  r.backend.RunSeconds(0.7);
  EXPECT_TRUE(eff->ActiveSelf());
  // 0.85 s in total. Under the 0.25 time scale that is only about 0.21 s of game time, so a wait
  // counted in scaled time would still be showing the effect.
  r.backend.RunSeconds(0.15);
  EXPECT_FALSE(eff->ActiveSelf());
}

TEST(Jiazi, ASecondBurstMovesTheEffectAndTheFirstWaitStillEndsIt) {
  Rack r(2);
  engine::Node* rack = r.Build();
  r.backend.Step();
  engine::Node* eff = rack->GetComponent<Jiazi>()->boxeff.Get();
  auto& center = tallowfen::MSGCenter::GetInstance();
  center.RunListener(tallowfen::MsgDefine::Msg_ShowBoxEff, glm::vec3(-1, 2, 13.4f));
  r.backend.Step();
  r.backend.RunSeconds(0.5);
  // Sent while the first burst is still showing. It moves the effect but does not extend it, so
  // the effect ends only about 0.3 s after this hit.
  center.RunListener(tallowfen::MsgDefine::Msg_ShowBoxEff, glm::vec3(1, 0.4f, 13.4f));
  r.backend.Step();
  EXPECT_NEAR(glm::distance(eff->Position(), glm::vec3(1, 0.4f, 13.4f)), 0.0f, 1e-4f);
  r.backend.RunSeconds(0.3);  // 0.8 s after the first hit
  EXPECT_FALSE(eff->ActiveSelf());
}

TEST(Jiazi, GoingAwayTakesItsWallAndStopsListening) {
  Rack r(4);
  engine::Node* rack = r.Build();
  r.backend.Step();
  // The handle is copied out because the component holding it goes away with the rack; it tests
  // false once the wall is destroyed.
  engine::Handle<engine::Node> wall = rack->GetComponent<Jiazi>()->wall;
  ASSERT_TRUE(wall);
  engine::Destroy(rack);
  r.backend.Step();
  EXPECT_FALSE(wall);
  // The rack was the sole listener here, so the whole group for this message must be gone, not
  // just emptied.
  EXPECT_EQ(tallowfen::MSGCenter::GetInstance().ContainsId(tallowfen::MsgDefine::Msg_ShowBoxEff), nullptr);
}

}  // namespace
