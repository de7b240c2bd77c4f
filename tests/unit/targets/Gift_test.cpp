/*
 * Loads the shipped gift rack through the headless engine and follows its boxes through a round:
 * burst, brought back by the refresh message, hit by a flying arrow, and destroyed with the rack.
 * The fixture builds the rack and steps one frame before a test starts, and the tests then drive
 * the boxes through ShowBoom and MSGCenter. A separate test without the rack configures single
 * boxes from template settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
#include "engine/template/TemplateSettings.h"
#include "engine/headless/HeadlessBackend.h"
#include "gameplay/GameConfig.h"
#include "targets/Gift.h"
#include "targets/Jiazi.h"

namespace {

using tallowfen::Gift;
using tallowfen::MsgDefine;

class GiftTest : public ::testing::Test {
 protected:
  GiftTest() {
    tallowfen::RegisterPlatformComponents();
    tallowfen::RegisterScreensComponents();
    tallowfen::RegisterTargetsComponents();
    tallowfen::GameConfig::GetInstance().config.JianBaDistance = 30.0;
    rack = engine::Resources::Instantiate(engine::Resources::Load("prefab/jianba/jiazi"));
    backend.Step();
    // These pointers are collected once and used after boxes burst, which works because ShowBoom
    // leaves the box's node in place and only makes it inactive.
    gifts = rack->GetComponentsInChildren<Gift>(true);
  }

  // Looks the box's collider up in the engine's own list, so it tests what collision sees and not
  // the isDie flag.
  static bool Hittable(const Gift& g) {
    const auto all = engine::Collider::All();
    return std::find(all.begin(), all.end(), g.GetComponent<engine::Collider>()) != all.end();
  }

  engine::Runtime rt;
  // Must stay below rt: members are built in declaration order, and the backend takes the runtime.
  engine::headless::HeadlessBackend backend{rt};
  engine::Node* rack = nullptr;
  std::vector<Gift*> gifts;
};

TEST_F(GiftTest, ABurstBoxIsDeadAndCannotBeHitAgain) {
  ASSERT_EQ(gifts.size(), 9u);
  Gift& g = *gifts[2];
  ASSERT_TRUE(g.mesh);
  ASSERT_TRUE(Hittable(g));
  g.ShowBoom();
  EXPECT_TRUE(g.isDie);
  EXPECT_FALSE(g.GetNode()->ActiveSelf());
  EXPECT_FALSE(Hittable(g));
  // Ordinary frames must not revive the box; only the refresh message does that. The neighbour
  // stays hittable.
  backend.RunFrames(3);
  EXPECT_TRUE(g.isDie);
  EXPECT_TRUE(Hittable(*gifts[3]));
}

TEST_F(GiftTest, ARetryBringsEveryBoxBackWholeOnItsPlace) {
  std::vector<glm::vec3> places;
  for (Gift* g : gifts) places.push_back(g->GetNode()->LocalPosition());
  gifts[0]->ShowBoom();
  gifts[5]->ShowBoom();
  gifts[8]->ShowBoom();
  // Switches off one renderer by hand, so the retry has to restore the mesh as well as the node.
  gifts[5]->mesh->SetEnabled(false);
  backend.Step();

  tallowfen::MSGCenter::GetInstance().RunListener(MsgDefine::Msg_GiftBoxRefresh);
  backend.Step();
  for (std::size_t i = 0; i < gifts.size(); ++i) {
    const Gift& g = *gifts[i];
    EXPECT_FALSE(g.isDie) << i;
    EXPECT_TRUE(g.GetNode()->ActiveInHierarchy()) << i;
    EXPECT_TRUE(g.mesh->IsActiveAndEnabled()) << i;
    EXPECT_TRUE(Hittable(g)) << i;
    EXPECT_EQ(g.GetNode()->LocalPosition(), places[i]) << i;
  }
}

// An arrow's tip: a small trigger that records what it touches.
class Tip : public engine::Component {
 public:
  std::vector<std::string> touched;

 protected:
  void OnTriggerEnter(engine::Collider& other) override { touched.push_back(other.GetNode()->Tag()); }
};

// The box's collider covers the box as drawn in the upright rack: a tip flying down the shooting
// axis through a box's face touches it, and one passing just beside it does not.
TEST_F(GiftTest, AnArrowFlyingAtABoxTouchesItsGiftColliderOnlyWhileTheBoxIsThere) {
  const glm::vec3 centre = gifts[4]->GetNode()->Position();
  auto fly = [&](glm::vec3 offset) {
    engine::Node* arrow = engine::Node::Create("arrow");
    arrow->AddComponent<engine::SphereCollider>()->radius = 0.02f;
    arrow->GetComponent<engine::SphereCollider>()->isTrigger = true;
    Tip* tip = arrow->AddComponent<Tip>();
    arrow->SetPosition(centre + offset + glm::vec3(0, 0, -5));
    backend.Step();
    // Jumps ten units in one frame. Both resting places are five units from the box, so a touch
    // can only come from the path between them.
    arrow->SetPosition(centre + offset + glm::vec3(0, 0, 5));
    backend.Step();
    // Copied before the arrow, which owns the Tip, is destroyed.
    std::vector<std::string> touched = tip->touched;
    engine::Destroy(arrow);
    backend.Step();
    return touched;
  };
  // The whole list is compared, so exactly one touch is allowed. With a radius of 0.02, a tip at
  // 0.36 reaches in to 0.34 and must miss this box and its neighbours.
  EXPECT_EQ(fly({0.25f, 0.25f, 0}), std::vector<std::string>{Gift::Tag});
  EXPECT_TRUE(fly({0.36f, 0, 0}).empty());
  EXPECT_TRUE(fly({0, 0.36f, 0}).empty());
  gifts[4]->ShowBoom();
  EXPECT_TRUE(fly({0, 0, 0}).empty());
}

TEST_F(GiftTest, StopsListeningWhenTheRackGoes) {
  auto& center = tallowfen::MSGCenter::GetInstance();
  ASSERT_NE(center.ContainsId(MsgDefine::Msg_GiftBoxRefresh), nullptr);
  EXPECT_EQ(center.ContainsId(MsgDefine::Msg_GiftBoxRefresh)->GroupLength(), 9);
  engine::Destroy(rack);
  backend.Step();
  // The message's whole group is gone, not merely empty.
  EXPECT_EQ(center.ContainsId(MsgDefine::Msg_GiftBoxRefresh), nullptr);
}

TEST(GiftSettings, ScoreIsTheColourAndAnythingElseIsReported) {
  engine::Runtime rt;
  struct Case {
    double score;
    int expected;
    bool warned;
  };
  for (const Case c : {Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, false}, Case{7, 7, true}, Case{0, 0, true}}) {
    engine::Node* node = engine::Node::Create("box");
    engine::TemplateSettings settings("prefab/jianba/test: node \"box\": Gift");
    settings.Set("score", engine::TemplateValue::Of(c.score));
    // A new capture for each case keeps one case's warning out of the next. Scores 7 and 0 are
    // reported yet still stored as given.
    engine::LogCapture log;
    Gift* g = node->AddComponentConfigured<Gift>([&](Gift& gift) { gift.Configure(settings); });
    EXPECT_EQ(g->score, c.expected);
    EXPECT_EQ(log.Contains("not a colour"), c.warned) << c.score;
  }
}

}  // namespace
