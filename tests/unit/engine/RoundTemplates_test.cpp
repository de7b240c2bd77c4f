// The round's shipped templates fit together the way the game assembles them: each hero's arms
// and each bow merged onto the aiming hand's skeleton find every bone they name, the hand has its
// sight on the shooting camera's axis and its arrow holder pointing down the range, its draw and
// release move the string (whole at every frame) and the string hand but never the sight, the
// release hands over to idle without a jump, and the flying arrows have their trigger at the tip.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using engine::Node;

// The shooting camera the hand is laid out for (its rest position, looking along +z).
const glm::vec3 kShootCamera{0.0f, 0.761f, -35.85f};

class RoundTemplates : public ::testing::Test {
 protected:
  RoundTemplates() : runtime(Options()), backend(runtime) {}
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.assetsDir = TALLOWFEN_SOURCE_DIR "/content";
    return o;
  }

  Node* Make(const std::string& path) {
    auto t = engine::Resources::LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->Instantiate(nullptr, true) : nullptr;
  }

  // The hand as the game builds it: the body's and the bow's skinned meshes merged onto GG.
  Node* Assemble(const std::string& body, const std::string& bow, engine::SkinnedMeshRenderer** merged,
                 std::vector<std::string>* named, std::vector<std::string>* mergeLog) {
    Node* hand = Make("prefab/hero/GG");
    std::vector<const engine::SkinnedMeshRenderer*> sources;
    for (const auto& part : {body, bow}) {
      Node* n = Make(part);
      if (!n) continue;
      for (auto* r : n->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        sources.push_back(r);
        for (const auto& b : r->BoneNames()) named->push_back(b);
      }
    }
    engine::LogCapture log;
    *merged = engine::MergeSkinnedMeshes(hand, sources);
    *mergeLog = log.Lines();
    return hand;
  }

  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
};

TEST_F(RoundTemplates, EveryBodyAndBowBindsToTheHandsBones) {
  for (const char* body : {"prefab/hero/S_nan", "prefab/hero/S_nv"})
    for (int bow = 1; bow <= 4; ++bow) {
      const std::string bowPath = "prefab/bow/bow_" + std::to_string(bow);
      SCOPED_TRACE(std::string(body) + " + " + bowPath);
      engine::SkinnedMeshRenderer* merged = nullptr;
      std::vector<std::string> named, mergeLog;
      Node* hand = Assemble(body, bowPath, &merged, &named, &mergeLog);
      ASSERT_NE(merged, nullptr);
      EXPECT_TRUE(mergeLog.empty()) << mergeLog.front();
      EXPECT_GT(named.size(), 5u);
      // Every bone slot is a node of the hand (none left empty), and every piece hangs on one
      // of them rather than on the hand's root.
      for (const auto& name : merged->BoneNames()) EXPECT_FALSE(name.empty());
      for (const auto& name : named) EXPECT_NE(hand->FindDeep(name), nullptr) << name;
      ASSERT_GT(merged->pieces.size(), 20u);
      for (std::size_t i = 0; i < merged->pieces.size(); ++i) EXPECT_NE(merged->PieceBone(i), hand) << "piece " << i;
      runtime.GetScene().DestroyImmediate(hand);
    }
}

TEST_F(RoundTemplates, TheSightIsOnTheCameraAxisAndTheArrowHolderPointsDownTheRange) {
  Node* hand = Make("prefab/hero/GG");
  ASSERT_NE(hand, nullptr);
  backend.Step();
  Node* sight = hand->FindDeep("zhunxing");
  Node* holder = hand->FindDeep("J");
  ASSERT_NE(sight, nullptr);
  ASSERT_NE(holder, nullptr);
  const glm::vec3 s = sight->Position();
  EXPECT_NEAR(s.x, kShootCamera.x, 1e-3f);
  EXPECT_NEAR(s.y, kShootCamera.y, 1e-3f);
  EXPECT_GT(s.z, kShootCamera.z + 0.35f);  // beyond any near plane up to 0.3
  // The arrow leaves along its negative up axis: that must be the aim.
  const glm::vec3 forward = -holder->Up();
  EXPECT_NEAR(forward.z, 1.0f, 1e-3f);
  // The nocked arrow's tip lies below the line of sight, in front of the camera.
  EXPECT_LT(holder->Position().y, kShootCamera.y);
  EXPECT_GT(holder->Position().z, kShootCamera.z + 0.35f);
}

TEST_F(RoundTemplates, DrawPullsTheStringBackAndReleaseSendsItForwardWhileTheSightStaysPut) {
  Node* hand = Make("prefab/hero/GG");
  ASSERT_NE(hand, nullptr);
  auto* animator = hand->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  backend.Step();
  Node* nock = hand->FindDeep("J");
  Node* sight = hand->FindDeep("zhunxing");
  const glm::vec3 sightAtRest = sight->Position();
  const float rest = nock->Position().z;
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) backend.Step();
  };

  run(1.0f);  // idle: a gentle movement only
  EXPECT_NEAR(nock->Position().z, rest, 0.02f);
  EXPECT_TRUE(animator->IsInState("idle"));

  // Both halves of the string reach from their limb tips to the nock at every frame of the draw.
  Node* nockPoint = hand->FindDeep("Nock");
  Node* upper = hand->FindDeep("String_Up");
  Node* lower = hand->FindDeep("String_Down");
  auto stringEnd = [](Node* half, float along) { return glm::vec3(half->LocalToWorld() * glm::vec4(0, along, 0, 1)); };
  animator->SetBool("idle", false);
  animator->SetBool("lakai", true);
  float midway = 0.0f;
  for (int frame = 1; frame <= 42; ++frame) {
    backend.Step();
    EXPECT_LT(glm::distance(stringEnd(upper, -1.0f), nockPoint->Position()), 0.01f) << "frame " << frame;
    EXPECT_LT(glm::distance(stringEnd(lower, 1.0f), nockPoint->Position()), 0.01f) << "frame " << frame;
    if (frame == 12) midway = nock->Position().z;
  }
  EXPECT_TRUE(animator->IsInState("lakai"));
  const float drawn = nock->Position().z;
  EXPECT_LT(midway, rest - 0.1f);
  EXPECT_LT(drawn, midway - 0.02f);
  run(1.0f);  // held at full draw
  EXPECT_NEAR(nock->Position().z, drawn, 1e-4f);
  const glm::vec3 sightDrawn = sight->Position();

  animator->SetBool("lakai", false);
  animator->SetBool("she", true);
  run(0.1f);
  EXPECT_TRUE(animator->IsInState("she"));
  EXPECT_GT(nock->Position().z, rest - 0.05f);
  EXPECT_LT(glm::distance(sightDrawn, sightAtRest), 1e-4f);
  EXPECT_LT(glm::distance(sight->Position(), sightAtRest), 1e-4f);

  // The release ends where idle starts: going back to idle for the next shot does not jump.
  run(0.6f);
  Node* stringHand = hand->FindDeep("R_Hand");
  const glm::vec3 released = stringHand->Position();
  animator->SetBool("she", false);
  animator->SetBool("idle", true);
  backend.Step();
  EXPECT_TRUE(animator->IsInState("idle"));
  EXPECT_LT(glm::distance(stringHand->Position(), released), 0.005f);
}

TEST_F(RoundTemplates, FlyingArrowsCarryATriggerAtTheTipAndTheNockedOnesExist) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    Node* nocked = Make("prefab/arrow/jian_" + std::to_string(n));
    ASSERT_NE(nocked, nullptr);
    Node* arrow = Make("prefab/arrow/arrow_" + std::to_string(n));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Tag(), "arrow");
    auto* trigger = arrow->GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_LT(glm::length(trigger->center), 0.05f);
    EXPECT_NE(arrow->Find("model"), nullptr);
  }
  for (int n = 0; n <= 3; ++n) EXPECT_NE(engine::Resources::LoadTemplate("prefab/arrow/tuowei" + std::to_string(n)), nullptr);
}

}  // namespace
