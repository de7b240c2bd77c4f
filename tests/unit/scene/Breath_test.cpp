// The aiming hand on its own: the avatar records taken from the body and bow templates, their
// merge onto the hand's skeleton (a bone the skeleton lacks keeps its pieces on the root), and
// the release of the nocked arrow.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/headless/HeadlessBackend.h"
#include "gameplay/GameConfig.h"
#include "scene/Breath.h"

namespace {

using tallowfen::AvtarInfo;
using tallowfen::Breath;
using tallowfen::SkinMeshInfo;

// A runtime without a window, with Breath registered by name so that the hand template can create
// it. The runtime is declared before the backend because members are built in that order and the
// backend is constructed from it.
struct HandRun {
  HandRun() : runtime(Options()), backend(runtime) { engine::ComponentRegistry::Register<Breath>("Breath"); }
  // Static, because it is called in the initializer list before any member exists.
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
    return o;
  }
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
};

// Both calls add to the same record, and its entries keep the order in which they were added.
// Sorting by name would put "bow_3_mesh" ahead of "nv_arms", so the iterator checks below do tell
// the two orders apart.
TEST(BreathAvatar, AFemaleHeroWithBow3TakesTheBodyFirstThenTheBow) {
  HandRun run;
  EXPECT_EQ(Breath::BodyPath(2), "prefab/hero/S_nv");
  EXPECT_EQ(Breath::BodyPath(1), "prefab/hero/S_nan");
  EXPECT_EQ(Breath::BowPath(3), "prefab/bow/bow_3");
  AvtarInfo info;
  Breath::_GetSkinMeshInfo(engine::Resources::Load(Breath::BodyPath(2)), info);
  Breath::_GetSkinMeshInfo(engine::Resources::Load(Breath::BowPath(3)), info);
  ASSERT_EQ(info.skmr.size(), 2u);
  auto it = info.skmr.begin();
  EXPECT_EQ(it->first, "nv_arms");
  EXPECT_FALSE(it->second.mesh.empty());
  EXPECT_FALSE(it->second.bonesName.empty());
  ++it;
  EXPECT_EQ(it->first, "bow_3_mesh");

  // The same template twice: its renderer's name is already taken, so nothing more is added.
  engine::LogCapture log;
  // The capture has to exist before this call, which reports the name it skips.
  Breath::_GetSkinMeshInfo(engine::Resources::Load(Breath::BowPath(3)), info);
  EXPECT_EQ(info.skmr.size(), 2u);
  EXPECT_TRUE(log.Contains("bow_3_mesh"));
}

TEST(BreathAvatar, GenerateBindsBonesByNameAndKeepsAMissingBonesPiecesOnTheRoot) {
  HandRun run;
  // The skeleton is GG with Arm below it and Hand below Arm. There is no Tail, although the body's
  // bone list names one.
  engine::Node* root = engine::Node::Create("GG");
  engine::Node* arm = engine::Node::Create("Arm", root);
  engine::Node::Create("Hand", arm);

  SkinMeshInfo body;
  body.bonesName = {"Arm", "Tail", "Hand"};
  body.materials = {engine::Material{.color = engine::Color(1, 0, 0, 1)}};
  // A piece's bone is an index into the bonesName of its own mesh, so piece 1 belongs to the
  // missing Tail.
  for (int bone : {0, 1, 2}) body.mesh.push_back(engine::SkinnedPiece{.bone = bone});
  SkinMeshInfo bow;
  bow.bonesName = {"Hand"};
  bow.materials = {engine::Material{.color = engine::Color(0, 0, 1, 1)}};
  // Index 0 means Hand here but Arm in the body. Merging therefore has to go through the names:
  // kept as a plain index, the bow would hang on Arm.
  bow.mesh.push_back(engine::SkinnedPiece{.bone = 0});
  tallowfen::SkinMeshDictionary skmr;
  ASSERT_TRUE(skmr.Add("arms", body));
  ASSERT_TRUE(skmr.Add("bow", bow));
  EXPECT_FALSE(skmr.Add("bow", bow)) << "a renderer name is taken once";

  engine::LogCapture log;
  ASSERT_EQ(Breath::Generate(root, skmr), root);
  const auto* skin = root->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  // Three pieces from the body come first, then the bow's single one as piece 3.
  ASSERT_EQ(skin->pieces.size(), 4u);
  EXPECT_EQ(skin->PieceBone(0)->Name(), "Arm");
  EXPECT_EQ(skin->PieceBone(1), root) << "the missing bone's piece stays on the root";
  EXPECT_EQ(skin->PieceBone(2)->Name(), "Hand");
  EXPECT_EQ(skin->PieceBone(3)->Name(), "Hand") << "the bow shares the hand's bone";
  EXPECT_TRUE(log.Contains("Tail"));
  // The material lists are joined too, so the bow's first material becomes the second of the
  // merged renderer.
  ASSERT_EQ(skin->materials.size(), 2u);
  EXPECT_EQ(skin->PieceMaterial(0).color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(skin->PieceMaterial(3).color, engine::Color(0, 0, 1, 1)) << "the bow keeps its own material";
  EXPECT_EQ(skin->materials[0].shader, engine::Material::kLit) << "the avatar shader draws lit";
}

TEST(Breath, TheReleasedArrowLeavesAlongTheAimThenComesBackAndTheHandHides) {
  HandRun run;
  // With Mode 2 the hand takes its equipment from these round values on its first frame, so they
  // are set before it runs.
  tallowfen::GameConfig::GetInstance().PlayerData.EquipHero = 2;
  tallowfen::GameConfig::GetInstance().PlayerData.EquipBow = 3;
  tallowfen::GameConfig::GetInstance().PlayerData.EquipArrow = 4;
  engine::Node* scene = engine::Node::Create("Scene");
  engine::Node* gg = engine::Resources::Instantiate(engine::Resources::Load("prefab/hero/GG"), scene, true);
  ASSERT_NE(gg, nullptr);
  Breath* hand = gg->GetComponent<Breath>();
  ASSERT_NE(hand, nullptr);
  hand->Mode = 2;  // the opponent's: no sway to disturb the aim, equipment from the round state
  // Read before the first frame, because that frame moves the hand one unit to the side.
  const glm::vec3 place = gg->Position();
  run.backend.Step();

  EXPECT_EQ(gg->Name(), "GG_");
  EXPECT_NEAR(gg->Position().x, place.x - 1.0f, 1e-4) << "the opponent stands beside the player";
  engine::Node* j = gg->FindDeep("J");
  ASSERT_NE(j, nullptr);
  ASSERT_TRUE(hand->arrow);
  EXPECT_EQ(hand->arrow->Name(), "jian_4");
  EXPECT_EQ(hand->arrow->Parent(), j);

  const glm::vec3 tip = hand->GetHandArrowPos();
  // Turns the arrow's local down axis into world space, as the arrow's tip points along its
  // negative up axis.
  const glm::vec3 aim = hand->arrow->Rotation() * glm::vec3(0, -1, 0);
  EXPECT_GT(aim.z, 0.9f) << "the arrow's negative up axis points down the range";
  hand->Shoot();
  // The new parent is the hand's own parent, so the arrow no longer moves with the hand. This
  // happens inside Shoot, before another frame runs.
  EXPECT_EQ(hand->arrow->Parent(), scene) << "the arrow leaves the hand";
  run.backend.RunFrames(4);
  // Projecting onto the aim measures only the way flown along it: 15 units a second for 4 frames
  // of 1/60 s makes 1 unit.
  const float flown = glm::dot(hand->GetHandArrowPos() - tip, aim);
  EXPECT_NEAR(flown, 15.0f * 4.0f / 60.0f, 1e-3);
  run.backend.RunFrames(2);  // 0.1 s: gone from sight
  EXPECT_FALSE(hand->arrow->ActiveSelf());
  // Three frames are 0.05 s, enough to cover the 0.02 s wait.
  run.backend.RunFrames(3);  // 0.02 s later it is back in the bow and the hand hides
  EXPECT_TRUE(hand->arrow->ActiveSelf());
  EXPECT_EQ(hand->arrow->Parent(), j);
  EXPECT_FALSE(gg->ActiveSelf());
  EXPECT_NEAR(glm::length(hand->GetHandArrowPos() - j->Position()), 0.0f, 1e-4) << "back at J, untouched";
  // Together with the position at J, the identity rotation means that the next shot starts from
  // the same pose as the first.
  EXPECT_EQ(hand->arrow->LocalRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
