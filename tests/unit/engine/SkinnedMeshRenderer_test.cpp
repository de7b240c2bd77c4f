/*
 * Checks where the pieces of a skinned mesh end up and which material they use, for renderers
 * filled by hand, merged from several sources or read from a template. Pieces refer to bones and
 * materials by index into their renderer's lists, so merging has to renumber both while finding
 * the target's bones by name. The fixture builds a small target skeleton and can make source
 * renderers with bones of their own. Most checks compare the translation of a piece's matrix with
 * a sum of node offsets worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ShaderRegistry.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/template/Template.h"
#include "unit/engine/template/TemplateFixture.h"

namespace {

using engine::Node;
using engine::SkinnedMeshRenderer;
using engine::SkinnedPiece;

// glm matrices are column-major, so column 3 holds the translation.
glm::vec3 Origin(const glm::mat4& m) { return glm::vec3(m[3]); }

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A skeleton: root / spine / arm, and a source mesh whose pieces hang on bones named like its own.
class SkinnedTest : public test::TemplateTest {
 protected:
  // With the root at the origin, the spine stands at (0, 1, 0) and the arm at (1, 1, 0) in world
  // space; the expected positions below build on these.
  SkinnedTest() {
    root = Node::Create("GG");
    spine = Node::Create("spine", root);
    arm = Node::Create("arm", spine);
    spine->SetLocalPosition({0, 1, 0});
    arm->SetLocalPosition({1, 0, 0});
  }

  // A renderer on its own little skeleton, whose bones are named as given.
  SkinnedMeshRenderer* Source(const std::string& name, const std::vector<std::string>& boneNames,
                              std::vector<engine::Color> colors) {
    // The source has no parent and its bones keep the default position, so a piece still tied to a
    // source bone would sit at (0, 0, 0.5), away from the target's spine and arm.
    Node* src = Node::Create(name);
    auto* r = src->AddComponent<SkinnedMeshRenderer>();
    for (std::size_t i = 0; i < boneNames.size(); ++i) {
      r->bones.emplace_back(Node::Create(boneNames[i], src));
      SkinnedPiece p;
      p.bone = static_cast<int>(i);
      // Cycles through the colours, which must not be empty: two bones with two colours get 0 and
      // 1, three bones with one colour all get 0.
      p.material = static_cast<int>(i % colors.size());
      p.position = {0, 0, 0.5f};
      r->pieces.push_back(p);
    }
    for (const auto& c : colors) r->materials.push_back(engine::Material{c});
    return r;
  }

  Node* root;
  Node* spine;
  Node* arm;
};

TEST_F(SkinnedTest, PiecesFollowTheirBonesWorldTransform) {
  auto* r = root->AddComponent<SkinnedMeshRenderer>();
  r->bones = {spine, arm};
  SkinnedPiece onArm;
  // An index into the bones list set above, so 1 means the arm.
  onArm.bone = 1;
  onArm.position = {0, 0, 2};
  SkinnedPiece unbound;  // no bone: the renderer's node
  unbound.position = {0, 3, 0};
  r->pieces = {onArm, unbound};

  // Arm (1, 1, 0) plus the piece's own offset (0, 0, 2).
  ExpectNear(Origin(r->PieceMatrix(0)), {1, 1, 2});
  spine->SetLocalEulerAngles({0, 90, 0});  // the arm swings round with the spine
  // Seen from the spine the piece lies at (1, 0, 2), the arm's offset plus its own. Turning that
  // by the spine's actual rotation and adding the spine's position gives the expected point
  // without assuming a direction of turn.
  ExpectNear(Origin(r->PieceMatrix(0)), glm::vec3(0, 1, 0) + glm::vec3(glm::mat4_cast(spine->Rotation()) *
                                                                         glm::vec4(1, 0, 2, 1)));
  root->SetLocalPosition({5, 0, 0});
  ExpectNear(Origin(r->PieceMatrix(1)), {5, 3, 0});

  runtime.GetScene().Destroy(arm);
  backend.Step();  // a destroyed bone leaves its piece on the root bone, not dangling
  // No root bone was set, so the fallback is the renderer's own node at (5, 0, 0), plus the offset
  // (0, 0, 2).
  ExpectNear(Origin(r->PieceMatrix(0)), {5, 0, 2});
}

TEST_F(SkinnedTest, MergeRebindsByBoneNameAndKeepsEachSourcesMaterials) {
  auto* body = Source("body", {"spine", "arm"}, {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}});
  auto* bow = Source("bow", {"arm"}, {engine::Color{0, 0, 1, 1}});
  engine::LogCapture log;
  SkinnedMeshRenderer* merged = engine::MergeSkinnedMeshes(root, {body, bow});

  ASSERT_EQ(merged, root->GetComponent<SkinnedMeshRenderer>());
  EXPECT_EQ(merged->BoneNames(), (std::vector<std::string>{"spine", "arm"}));  // a shared bone appears once
  // The merged list points at the target's nodes, not at the sources' bones of the same names.
  ASSERT_EQ(merged->bones[0].Get(), spine);
  ASSERT_EQ(merged->bones[1].Get(), arm);
  ASSERT_EQ(merged->pieces.size(), 3u);
  ASSERT_EQ(merged->materials.size(), 3u);
  // The body's materials first, then the bow's; each piece keeps the colour it had.
  EXPECT_EQ(merged->PieceMaterial(0).color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(merged->PieceMaterial(1).color, (engine::Color{0, 1, 0, 1}));
  // The bow's piece had material 0 in its source; after the body's two materials that becomes
  // index 2. Its bone index likewise moves from 0 to 1, the arm's place in the merged list.
  EXPECT_EQ(merged->PieceMaterial(2).color, (engine::Color{0, 0, 1, 1}));
  ExpectNear(Origin(merged->PieceMatrix(2)), {1, 1, 0.5f});  // on the target's arm now
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SkinnedTest, ABoneTheSkeletonLacksLeavesItsPieceOnTheRootWithOneLogLine) {
  Node* hidden = Node::Create("tail", root);
  hidden->SetActive(false);  // inactive bones are not candidates
  auto* body = Source("body", {"spine", "tail", "arm"}, {engine::Color{1, 1, 1, 1}});
  auto* bow = Source("bow", {"tail"}, {engine::Color{1, 1, 1, 1}});
  // Moves the root off the origin, so a piece on the root can be told from one left at the world
  // origin or on a source bone.
  root->SetLocalPosition({0, 0, 7});
  engine::LogCapture log;
  SkinnedMeshRenderer* merged = engine::MergeSkinnedMeshes(root, {body, bow});

  // With "tail" left out, the arm drops from index 2 in the body to 1 here, and its piece must be
  // renumbered to match.
  EXPECT_EQ(merged->BoneNames(), (std::vector<std::string>{"spine", "arm"}));
  ExpectNear(Origin(merged->PieceMatrix(1)), {0, 0, 7.5f});  // tail piece: on the root
  ExpectNear(Origin(merged->PieceMatrix(2)), {1, 1, 7.5f});  // the arm piece still on the arm
  ExpectNear(Origin(merged->PieceMatrix(3)), {0, 0, 7.5f});
  // Both sources ask for "tail", yet it is reported once.
  EXPECT_EQ(log.Count("\"tail\""), 1);
}

TEST_F(SkinnedTest, MergeSetsTheShaderFoundByNameAndKeepsTheDefaultForAnUnknownOne) {
  engine::ShaderRegistry::Current().Register("Custom/Textured+Tint", engine::Material::kUnlit);
  auto* body = Source("body", {"spine"}, {engine::Color{1, 1, 1, 1}});
  auto* bow = Source("bow", {"arm"}, {engine::Color{1, 1, 1, 1}});
  SkinnedMeshRenderer* merged = engine::MergeSkinnedMeshes(root, {body, bow}, "Custom/Textured+Tint");
  for (const auto& m : merged->materials) EXPECT_EQ(m.shader, engine::Material::kUnlit);
  EXPECT_EQ(body->materials[0].shader, engine::Material::kLit);  // the sources' materials are copies

  engine::LogCapture log;
  Node* other = Node::Create("other");
  // The body's one bone is "spine", so this skeleton satisfies it and the shader name is the
  // remaining thing to report.
  Node::Create("spine", other);
  engine::MergeSkinnedMeshes(other, {body}, "Nowhere/Shader");
  engine::MergeSkinnedMeshes(other, {body}, "Nowhere/Shader");
  EXPECT_EQ(other->GetComponent<SkinnedMeshRenderer>()->materials[0].shader, engine::Material::kLit);
  // Two merges with the same unknown name share one log line.
  EXPECT_EQ(log.Count("Nowhere/Shader"), 1);
}

TEST_F(SkinnedTest, TemplateBindsPiecesToNamedBonesWithoutWarnings) {
  // The skin is a sibling of the spine, so its bone names have to be found outside its own
  // subtree.
  const char* kHand = R"({"name": "GG", "children": [
      {"name": "spine", "position": [0, 1, 0], "children": [{"name": "arm", "position": [1, 0, 0]}]},
      {"name": "skin", "skinnedMesh": {
        "bones": ["spine", "arm"], "rootBone": "spine",
        "materials": [{"color": "#FF0000"}, {"color": [0, 0, 1], "shader": "Unlit"}],
        "pieces": [{"bone": "arm", "primitive": "box", "size": 0.5, "position": [0, 0, 1], "material": 1},
                   {"primitive": "sphere", "radius": 0.2}]}}]})";
  engine::LogCapture log;
  auto t = engine::Template::Parse(kHand, "prefab/hero/GG");
  ASSERT_TRUE(t);
  Node* hand = t->Instantiate();
  backend.Step();
  auto* r = hand->Find("skin")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->BoneNames(), (std::vector<std::string>{"spine", "arm"}));
  ASSERT_EQ(r->pieces.size(), 2u);
  EXPECT_EQ(r->pieces[0].primitive.kind, engine::PrimitiveKind::Box);
  EXPECT_EQ(r->PieceMaterial(0).shader, engine::Material::kUnlit);
  // Spine (0, 1, 0), arm (1, 0, 0) and piece (0, 0, 1) add up to (1, 1, 1).
  ExpectNear(Origin(r->PieceMatrix(0)), {1, 1, 1});
  ExpectNear(Origin(r->PieceMatrix(1)), {0, 1, 0});  // no bone: the root bone
  // Expects this renderer alone in the static list, so renderers from earlier tests must have left
  // it by now.
  EXPECT_EQ(SkinnedMeshRenderer::All(), std::vector<SkinnedMeshRenderer*>{r});
  // The message is evaluated on failure alone, so front() is not called on an empty list when the
  // check passes.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Unlike a merge, which falls back to the root, a template naming an unlisted bone fails at Parse,
// and the log names the bone.
TEST_F(SkinnedTest, TemplateRejectsAPieceOnABoneItDoesNotList) {
  engine::LogCapture log;
  auto t = engine::Template::Parse(
      R"({"name": "skin", "skinnedMesh": {"bones": ["a"], "pieces": [{"bone": "b", "primitive": "box"}]}})", "bad");
  EXPECT_FALSE(t);
  EXPECT_TRUE(log.Contains("\"b\""));
}

}  // namespace
