/*
 * Builds the shipped target templates and checks the structure that scoring, arrows and levels
 * rely on. Most tests make a TargetScene, build a target by path, step a few frames if they need
 * them, and then inspect the node tree through the target's component. The geometry is compared
 * with the scoring radii, so a template edited without regard to them fails here. The last test
 * sends a trigger through the face to show that the tagged collider is really reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/sdl/TargetFaceShader.h"
#include "targets/AnimalJianba.h"
#include "targets/Jianba.h"
#include "targets/JianbaParts.h"
#include "targets/SpecialJianba.h"
#include "TargetFixture.h"

namespace {

using tallowfen::AnimalJianba;
using tallowfen::Jianba;
using tallowfen::SpecialJianba;

// The outer edge of each ring the arrow scores by, from the bull's-eye (11) out.
constexpr float kOuter[12] = {0, 0.6005f, 0.5403f, 0.4797f, 0.4171f, 0.3614f, 0.2951f,
                              0.235f,  0.1715f, 0.1176f, 0.07f,   0.043f};

struct Parts {
  engine::Node* center = nullptr;
  engine::Node* shan = nullptr;
};

// The three target components are tried in turn and the first one found supplies the nodes. A root
// with none of them gives two null pointers, which the caller asserts against before using them.
Parts PartsOf(engine::Node* root) {
  if (auto* j = root->GetComponent<Jianba>()) return {j->center.Get(), j->shan.Get()};
  if (auto* a = root->GetComponent<AnimalJianba>()) return {a->center.Get(), a->shan.Get()};
  if (auto* s = root->GetComponent<SpecialJianba>()) return {s->center.Get(), s->shan.Get()};
  return {};
}

const std::vector<std::string> kTargets = {
    "prefab/jianba/jianba_guding_1", "prefab/jianba/jianba_yidong_1", "prefab/jianba/xueren",
    "prefab/jianba/jianba_sp_5",     "prefab/jianba/jianba_anim_1",   "prefab/jianba/jianba_anim_2",
    "prefab/jianba/jianba_anim_3",   "prefab/jianba/jianba_anim_4",   "prefab/jianba/jianba_anim_5"};

TEST(JianbaTemplates, EveryTargetBuildsItsFaceFlashesAndColliderWithoutComplaint) {
  for (const std::string& path : kTargets) {
    SCOPED_TRACE(path);
    test::TargetScene s;
    // Opened before the build, so messages from loading and from the first three frames both
    // count.
    engine::LogCapture log;
    engine::Node* root = s.Build(path);
    ASSERT_NE(root, nullptr);
    s.backend.RunFrames(3);
    // The front line is read only when the check fails, that is, when there is at least one line.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    const Parts p = PartsOf(root);
    ASSERT_NE(p.center, nullptr);
    ASSERT_NE(p.shan, nullptr);
    // Neither this test nor the fixture sets JianBaCenter, so the target must have registered its
    // own centre.
    EXPECT_EQ(s.Round().JianBaCenter.Get(), p.center);
    // A flash for every ring scoring can send, dark at rest, a band over the ring it lights.
    for (int ring = 1; ring <= 11; ++ring) {
      engine::Node* flash = p.shan->Find("shan_" + std::to_string(ring));
      ASSERT_NE(flash, nullptr) << ring;
      EXPECT_FALSE(flash->ActiveSelf()) << ring;
      auto* mesh = flash->GetComponent<engine::MeshRenderer>();
      ASSERT_NE(mesh, nullptr) << ring;
      // Each band runs from its own ring's edge in to the edge of the next ring: ring 10 spans
      // 0.07 down to 0.043.
      EXPECT_FLOAT_EQ(mesh->mesh.radius, kOuter[ring]) << ring;
      // Ring 11 is the innermost and has no next entry; kOuter[12] would be past the end of the
      // table.
      if (ring < 11) {
        EXPECT_FLOAT_EQ(mesh->mesh.innerRadius, kOuter[ring + 1]) << ring;
      }
    }
    // The face is one disc out to the rim that paints every ring (its shader draws them from the
    // scoring radii): a face of stacked pieces would fill its pixels once for each piece.
    engine::Node* face = p.center->Find("Face");
    ASSERT_NE(face, nullptr);
    auto* disc = face->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->mesh.kind, engine::PrimitiveKind::Disc);
    EXPECT_FLOAT_EQ(disc->mesh.radius, engine::sdl::shaders::kTargetFaceRadii[11]);
    EXPECT_EQ(disc->material.shader, engine::Material::kTargetFace);
    EXPECT_EQ(face->LocalPosition(), glm::vec3(0.0f));
    int faces = 0;
    // Counts the renderers under the centre that use the face shader, so a second face hidden
    // deeper in the tree is found too.
    for (engine::MeshRenderer* m : p.center->GetComponentsInChildren<engine::MeshRenderer>())
      faces += m->material.shader == engine::Material::kTargetFace;
    EXPECT_EQ(faces, 1);
    // The arrow finds the face by the tag of a trigger on it.
    bool tagged = false;
    // The tag and the trigger flag must be on the same collider's node; a tagged solid collider
    // and an untagged trigger do not add up to a match.
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>())
      tagged = tagged || (c->GetNode()->CompareTag(tallowfen::JianbaParts::Tag) && c->isTrigger);
    EXPECT_TRUE(tagged);
    auto* source = root->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source->clip, nullptr);
    EXPECT_FALSE(source->loop);
    // A stand, a frame or an animal around the face, not a face floating in the air.
    int around = 0;
    // Counts only meshes outside the centre's subtree, so the face and whatever hangs under it
    // cannot make up the four.
    for (engine::MeshRenderer* m : root->GetComponentsInChildren<engine::MeshRenderer>())
      around += !m->GetNode()->IsChildOf(p.center);
    EXPECT_GE(around, 4);
  }
}

TEST(JianbaTemplates, ComponentsAndModesMatchTheKindTheLevelsAskFor) {
  test::TargetScene s;
  struct Case {
    const char* path;
    int mode;
  };
  for (const Case& c : {Case{"prefab/jianba/jianba_guding_1", 1}, Case{"prefab/jianba/xueren", 1},
                        Case{"prefab/jianba/jianba_yidong_1", 2}}) {
    // No frame is stepped in this test, so the modes and links must be right as soon as the
    // template is instantiated.
    engine::Node* root = s.Build(c.path);
    auto* j = root->GetComponent<Jianba>();
    ASSERT_NE(j, nullptr) << c.path;
    EXPECT_EQ(j->JianBaMode, c.mode) << c.path;
    ASSERT_TRUE(j->move) << c.path;
    EXPECT_TRUE(j->center->IsChildOf(j->move.Get())) << c.path << ": the arrow must travel with the face";
  }
  engine::Node* sp = s.Build("prefab/jianba/jianba_sp_5");
  auto* special = sp->GetComponent<SpecialJianba>();
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->JianBaMode, 5);
  EXPECT_GE(special->ListSize, 2);
  ASSERT_TRUE(special->move);
  EXPECT_EQ(special->move->Parent(), sp) << "waypoints and move share their parent";
  EXPECT_TRUE(special->center->IsChildOf(special->move.Get()));
  for (int i = 1; i <= 5; ++i) {
    engine::Node* animal = s.Build("prefab/jianba/jianba_anim_" + std::to_string(i));
    auto* a = animal->GetComponent<AnimalJianba>();
    ASSERT_NE(a, nullptr) << i;
    ASSERT_TRUE(a->center) << i;
    // The centre must hang under some node below the root, not directly on the root.
    EXPECT_NE(a->center->Parent(), animal) << i << ": the arrow sticks to the body, which falls with the root";
  }
}

TEST(JianbaTemplates, WallIsABackstopBehindTheFaceWideEnoughForEveryKind) {
  test::TargetScene s;
  engine::LogCapture log;
  engine::Node* root = s.Build("prefab/jianba/jianba_guding_1");
  s.backend.Step();
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  engine::Node* wall = root->GetComponent<Jianba>()->wall.Get();
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->Name(), "wall");
  // The bales, by the centres of their boxes.
  float nearZ = 1e9f, halfWidth = 0, top = 0;
  int bales = 0;
  for (engine::MeshRenderer* m : wall->GetComponentsInChildren<engine::MeshRenderer>()) {
    // Meshes of other shapes under the wall are left out of the measurements.
    if (m->mesh.kind != engine::PrimitiveKind::Box) continue;
    const glm::vec3 c = m->GetNode()->Position();
    // Half the mesh size is taken from the world position, so a node's rotation or scale is not
    // counted in these extents.
    nearZ = std::min(nearZ, c.z - m->mesh.size.z / 2);
    halfWidth = std::max(halfWidth, std::abs(c.x) + m->mesh.size.x / 2);
    top = std::max(top, c.y + m->mesh.size.y / 2);
    ++bales;
  }
  // Also shows that the extents were measured and are not just their starting values.
  ASSERT_GT(bales, 10);
  const glm::vec3 face = root->GetComponent<Jianba>()->center->Position();
  // Larger z is farther behind the face, so even the nearest bale must start more than 0.8 beyond
  // it.
  EXPECT_GT(nearZ, face.z + 0.8f) << "clear of the stand's back leg";
  // A sliding face at either end, and an animal stepped aside from an offset level.
  EXPECT_GT(halfWidth, 2.17f + 0.68f + 1.5f);
  EXPECT_GT(top, face.y + 0.68f);
}

// An arrow's tip: a small trigger that records what it touches.
class Tip : public engine::Component {
 public:
  std::vector<std::string> touched;

 protected:
  void OnTriggerEnter(engine::Collider& other) override { touched.push_back(other.GetNode()->Tag()); }
};

TEST(JianbaTemplates, AnArrowFlyingThroughTheFaceTouchesItsTrigger) {
  for (const char* path : {"prefab/jianba/jianba_guding_1", "prefab/jianba/jianba_anim_3", "prefab/jianba/jianba_sp_5"}) {
    SCOPED_TRACE(path);
    test::TargetScene s;
    engine::Node* root = s.Build(path);
    s.backend.Step();
    const glm::vec3 c = s.Round().JianBaCenter->Position();
    // The second offset lies 0.5 from the centre (0.3 and 0.4 at right angles), still inside the
    // rim at 0.6005, so the trigger has to cover more than the middle.
    for (const glm::vec3 offset : {glm::vec3(0), glm::vec3(0.3f, -0.4f, 0)}) {
      engine::Node* arrow = engine::Node::Create("arrow");
      auto* sphere = arrow->AddComponent<engine::SphereCollider>();
      sphere->radius = 0.02f;
      sphere->isTrigger = true;
      Tip* tip = arrow->AddComponent<Tip>();
      arrow->SetPosition(c + offset + glm::vec3(0, 0, -3));
      // Lets the arrow exist for one frame in front of the target, so the next move is a flight of
      // 3.5 units through the face.
      s.backend.Step();
      arrow->SetPosition(c + offset + glm::vec3(0, 0, 0.5f));  // one frame of a fast arrow
      s.backend.Step();
      // Searches the list instead of comparing it whole, since the arrow may touch other colliders
      // on the way.
      EXPECT_NE(std::find(tip->touched.begin(), tip->touched.end(), "jianba"), tip->touched.end());
      engine::Destroy(arrow);
      s.backend.Step();
    }
    (void)root;
  }
}

}  // namespace
