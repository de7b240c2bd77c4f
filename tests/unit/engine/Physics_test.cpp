/*
 * Builds small scenes of colliders and checks what ray casts hit, how layer names and masks select
 * colliders, and when trigger contacts are reported. Ray casts answer at once from the scene as it
 * stands, while contacts come out of Runtime::Step. In the contact tests a Flight component moves
 * an arrow late in the frame, physics sweeps the arrow's collider from its last known position to
 * the new one, and ContactProbe records each enter it hears. Those tests therefore step once with
 * the arrow at rest before launching it, so that the sweep has a starting point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::LayerMask;
using engine::Node;
using engine::Physics;
using engine::PlaneCollider;
using engine::SphereCollider;

constexpr double kFrame = 1.0 / 60.0;
// Distance along the ray from the centre of a box to a face 0.5 away that is turned 45°: 0.5 / cos
// 45° ≈ 0.707.
const float kHalfSqrt2 = std::sqrt(0.5f);

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

BoxCollider* AddBox(Node* n, glm::vec3 size, bool trigger = false) {
  auto* box = n->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

// ---- ray casts ----------------------------------------------------------------------

TEST(PhysicsRaycast, HitsEachShapeThroughItsWorldRotationAndScale) {
  // One scene and one ray. `build` runs inside the case's own runtime; `distance` and `normal` are
  // not looked at when `hits` is false.
  struct Case {
    const char* name;
    std::function<void()> build;
    glm::vec3 origin, direction;
    bool hits;
    float distance;
    glm::vec3 normal;
  };
  const Case cases[] = {
      // A 2 × 1 × 1 box (scale from parent and child) turned 45° about y: the ray meets its
      // local −z face, which would be a corner edge without the scale.
      {"box",
       [] {
         // The parent's scale also stretches the child's offset: z 5 + 2 × 2.5 = 10. The ray meets
         // the turned face 0.5 sideways from its middle, well within the half width of 1; at half
         // width 0.5 that point would be the corner.
         Node* parent = Node::Create("parent");
         parent->SetPosition({0, 0, 5});
         parent->SetLocalScale({2, 2, 2});
         Node* box = Node::Create("box", parent);
         box->SetLocalPosition({0, 0, 2.5f});
         box->SetLocalScale({1, 0.5f, 0.5f});
         box->SetLocalEulerAngles({0, 45, 0});
         AddBox(box, {1, 1, 1});
       },
       {0, 0, 0}, {0, 0, 1}, true, 10.0f - kHalfSqrt2, {-kHalfSqrt2, 0, -kHalfSqrt2}},
      {"box offset centre",
       [] {
         Node* box = Node::Create("box");
         box->SetPosition({0, 0, 10});
         box->SetEulerAngles({0, 90, 0});
         // The turned offset puts the box's centre at (2, 0, 10), so a ray at x 2 meets the near
         // face at 9.5.
         AddBox(box, {1, 1, 1})->center = {0, 0, 2};  // local +z is world +x
       },
       {2, 0, 0}, {0, 0, 1}, true, 9.5f, {0, 0, -1}},
      {"box missed beside it",
       [] {
         Node* box = Node::Create("box");
         box->SetPosition({0, 0, 10});
         AddBox(box, {1, 1, 1});
       },
       {0.6f, 0, 0}, {0, 0, 1}, false, 0, {}},
      // Radius 0.5 grows with the largest scale to 1.5; the ray passes 1 from the centre.
      {"sphere",
       [] {
         // Half the chord is √(1.5² − 1²) = √1.25 ≈ 1.118, so the ray enters at about 18.88.
         Node* s = Node::Create("sphere");
         s->SetPosition({1, 0, 20});
         s->SetLocalScale({1, 3, 1});
         s->AddComponent<SphereCollider>();
       },
       {0, 0, 0}, {0, 0, 1}, true, 20.0f - std::sqrt(1.25f), glm::normalize(glm::vec3(-1, 0, -std::sqrt(1.25f)))},
      // A plane turned −90° about x faces the shooter (−z); 10 wide, stretched to 20 by scale.
      {"plane front",
       [] {
         // The ray at x 6 hits only because of the scale: the half width is 10 here, but 5 in the
         // unscaled case below, where the same x misses.
         Node* p = Node::Create("plane");
         p->SetPosition({0, 0, 30});
         p->SetEulerAngles({-90, 0, 0});
         p->SetLocalScale({2, 1, 1});
         p->AddComponent<PlaneCollider>();
       },
       {6, 2, 0}, {0, 0, 1}, true, 30.0f, {0, 0, -1}},
      {"plane from behind",
       [] {
         // Planes are hit from both sides, and the normal turns towards the ray's origin. The
         // direction has length 2, yet the distance stays in world units: 40 − 30 = 10.
         Node* p = Node::Create("plane");
         p->SetPosition({0, 0, 30});
         p->SetEulerAngles({-90, 0, 0});
         p->AddComponent<PlaneCollider>();
       },
       {0, 0, 40}, {0, 0, -2}, true, 10.0f, {0, 0, 1}},
      {"plane beyond its edge",
       [] {
         Node* p = Node::Create("plane");
         p->SetPosition({0, 0, 30});
         p->SetEulerAngles({-90, 0, 0});
         p->AddComponent<PlaneCollider>();
       },
       {6, 0, 0}, {0, 0, 1}, false, 0, {}},
      {"unbounded plane, slanted ray",
       [] {
         Node* p = Node::Create("ground");
         // A size of zero means a plane without edges, so x 500 still hits. The ray falls 4 while
         // going 4 forward, a path of 4√2.
         p->AddComponent<PlaneCollider>()->size = {0, 0};
       },
       {500, 4, 0}, {0, -1, 1}, true, 4.0f * std::sqrt(2.0f), {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must exist before `build` runs, because Node::Create and Physics::Current find the current
    // runtime by themselves. A new one for each case keeps earlier shapes out of the ray's way.
    engine::Runtime rt;
    c.build();
    const auto hit = Physics::Current().Raycast(c.origin, c.direction);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!c.hits) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    ExpectNear(hit->normal, c.normal);
    ExpectNear(hit->point, c.origin + glm::normalize(c.direction) * c.distance);
    ASSERT_NE(hit->collider, nullptr);
    EXPECT_EQ(hit->node, hit->collider->GetNode());
  }
}

TEST(PhysicsRaycast, TakesTheNearestHitAndSkipsWhatDoesNotTakePart) {
  engine::Runtime rt;
  // Unit boxes, so the face towards the ray lies at z − 0.5.
  auto boxAt = [](const char* name, float z, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    n->SetPosition({0, 0, z});
    return AddBox(n, {1, 1, 1});
  };
  boxAt("far", 20);
  boxAt("near", 10);
  // This box and the ones after it stand nearer than "near", so if one of them took part it would
  // win the cast.
  boxAt("inactive", 8)->GetNode()->SetActive(false);
  Node* hiddenParent = Node::Create("hiddenParent");
  boxAt("under inactive parent", 7, hiddenParent);
  hiddenParent->SetActive(false);
  boxAt("disabled", 6)->SetEnabled(false);
  boxAt("trigger", 5)->isTrigger = true;
  boxAt("destroyed this frame", 4);
  // No step follows, so the cast has to skip a node that is merely marked for destruction.
  engine::Destroy(rt.GetScene().Find("destroyed this frame"));
  // Reaches 1.5 around the ray's start: a box that the ray begins in does not count as a hit.
  boxAt("around the origin", 0)->size = {3, 3, 3};

  Physics& physics = Physics::Current();
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node->Name(), "near");
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);

  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 9.4f)) << "the near box lies beyond maxDistance";
  // The limit is inclusive: a hit at exactly maxDistance counts.
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 9.5f));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no ray";
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));

  // Deactivation counts at once, without a step.
  rt.GetScene().Find("near")->SetActive(false);
  hit = physics.Raycast(engine::Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node->Name(), "far");
}

TEST(PhysicsRaycast, LayerMaskPicksTheLayersThatCount) {
  engine::Runtime rt;
  Node* front = Node::Create("front");  // Default layer, in the way
  front->SetPosition({0, 0, 10});
  AddBox(front, {4, 4, 0.1f});
  Node* water = Node::Create("water");
  water->SetPosition({0, 0, 50});
  water->SetEulerAngles({-90, 0, 0});
  water->SetLayer(LayerMask::NameToLayer("Water"));
  water->AddComponent<PlaneCollider>()->size = {100, 100};
  Node* ignored = Node::Create("ignored");
  ignored->SetPosition({0, 0, 5});
  ignored->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  AddBox(ignored, {4, 4, 0.1f});

  Physics& physics = Physics::Current();
  // Masked colliders don't block: the ray passes the boxes at 5 and 10 to reach the water at 50.
  const auto onWater = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::GetMask({"Water"}));
  ASSERT_TRUE(onWater);
  EXPECT_EQ(onWater->node, water);
  ExpectNear(onWater->point, {0, 0, 50});
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 40.0f, LayerMask::GetMask({"Water"}))) << "beyond reach";
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::GetMask({"UI"}))) << "wrong layer";

  const auto byDefault = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(byDefault);
  EXPECT_EQ(byDefault->node, front) << "Ignore Raycast is left out of the default mask";
  const auto everything = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerMask::kEverything);
  ASSERT_TRUE(everything);
  EXPECT_EQ(everything->node, ignored);
}

TEST(PhysicsLayers, NamesAndMasks) {
  engine::Runtime rt;
  const std::pair<int, const char*> builtIn[] = {
      {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
  for (const auto& [layer, name] : builtIn) {
    EXPECT_EQ(LayerMask::NameToLayer(name), layer);
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("water"), -1) << "names are exact";
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // Bits 4 and 5: 16 + 32 = 48 = 0x30.
  EXPECT_EQ(LayerMask::GetMask({"Water", "UI"}), 0x30u);

  engine::LogCapture log;
  // An unknown name adds no bit and is logged, leaving only bit 0 for "Default".
  EXPECT_EQ(LayerMask::GetMask({"Watr", "Default"}), 0x1u);
  EXPECT_TRUE(log.Contains("Watr"));

  Physics& physics = Physics::Current();
  EXPECT_TRUE(physics.SetLayerName(8, "Targets"));
  EXPECT_EQ(LayerMask::NameToLayer("Targets"), 8);
  EXPECT_EQ(LayerMask::GetMask({"Targets"}), 1u << 8);
  EXPECT_FALSE(physics.SetLayerName(4, "Lake")) << "built-in names stay";
  EXPECT_FALSE(physics.SetLayerName(9, "Targets")) << "a name names one layer";
  EXPECT_FALSE(physics.SetLayerName(9, ""));
  EXPECT_FALSE(physics.SetLayerName(32, "Beyond"));
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");

  // Becomes the current runtime although `rt` is still alive, and layer names belong to the
  // runtime.
  engine::Runtime next;
  EXPECT_EQ(LayerMask::NameToLayer("Targets"), -1) << "a run starts with the engine's names only";
}

// ---- trigger contacts -----------------------------------------------------------------

struct Contact {
  std::string tag;
  std::uint64_t frame;
};

// Records the contacts its node is told about, into a list that outlives it; may act on them.
class ContactProbe : public engine::Component {
 public:
  // Shared so that a test can copy the pointer and still read the list after the node and this
  // probe are destroyed.
  std::shared_ptr<std::vector<Contact>> contacts = std::make_shared<std::vector<Contact>>();
  std::function<void(ContactProbe&, Collider&)> onContact;

 protected:
  void OnTriggerEnter(Collider& other) override {
    // Recorded before the callback runs, so a contact whose handler destroys a node is still
    // counted.
    contacts->push_back({other.GetNode()->Tag(), engine::Runtime::Current().GetTime().FrameCount()});
    if (onContact) onContact(*this, other);
  }
};

// Moves its node in the after-update pass, like the game's arrow.
class Flight : public engine::Component {
 public:
  glm::vec3 velocity{0.0f};

 protected:
  void LateUpdate() override {
    // Contacts are expected in the same frame as this move, so the sweep has to come after
    // LateUpdate.
    GetNode()->Translate(velocity * engine::Runtime::Current().GetTime().DeltaTime(), engine::Space::World);
  }
};

class TriggerContacts : public ::testing::Test {
 protected:
  Node* MakeTarget(float z = 10.0f) {
    Node* t = Node::Create("target");
    t->SetTag("jianba");
    t->SetPosition({0, 0, z});
    // Spans z − 0.025 to z + 0.025, far thinner than one frame of a launched arrow's flight.
    AddBox(t, {2, 2, 0.05f});
    return t;
  }
  // A trigger arrow resting at `start`; `box`: a thin shaft along z, otherwise a small sphere.
  Node* MakeArrow(glm::vec3 start, bool box) {
    Node* a = Node::Create("arrow");
    a->SetTag("arrow");
    a->SetPosition(start);
    if (box) {
      AddBox(a, {0.02f, 0.02f, 0.3f}, true);
    } else {
      auto* s = a->AddComponent<SphereCollider>();
      s->radius = 0.02f;
      s->isTrigger = true;
    }
    // Starts with zero velocity, so the arrow stays put until Launch.
    a->AddComponent<Flight>();
    return a;
  }
  static void Launch(Node* arrow, glm::vec3 velocity) { arrow->GetComponent<Flight>()->velocity = velocity; }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) rt.Step(kFrame);
  }

  engine::Runtime rt;
};

TEST_F(TriggerContacts, FastArrowThroughAThinTargetReportsOneEnterOnBothSides) {
  for (bool box : {false, true}) {
    SCOPED_TRACE(box ? "box arrow" : "sphere arrow");
    Node* target = MakeTarget();
    auto* targetProbe = target->AddComponent<ContactProbe>();
    Node* arrow = MakeArrow({0.3f, -0.4f, 5.3f}, box);
    auto* arrowProbe = arrow->AddComponent<ContactProbe>();
    Run(1);
    // 300 units/s at 1/60 s: 5 units a frame, from z 5.3 to 10.3 over a target 0.05 thick.
    Launch(arrow, {0, 0, 300});
    // The very next step. The arrow is clear of the target both before it (5.3) and after it
    // (10.3), so only the swept path can find the contact.
    const std::uint64_t crossing = rt.GetTime().FrameCount() + 1;
    Run(8);
    ASSERT_EQ(arrowProbe->contacts->size(), 1u);
    EXPECT_EQ((*arrowProbe->contacts)[0].tag, "jianba");
    EXPECT_EQ((*arrowProbe->contacts)[0].frame, crossing) << "reported in the frame that crossed it";
    ASSERT_EQ(targetProbe->contacts->size(), 1u);
    EXPECT_EQ((*targetProbe->contacts)[0].tag, "arrow");
    // Removed at once, since the next round puts a new target in the same place and a leftover
    // would add contacts.
    rt.GetScene().DestroyImmediate(arrow);
    rt.GetScene().DestroyImmediate(target);
  }
}

TEST_F(TriggerContacts, ArrowThatPassesBesideTheTargetReportsNothing) {
  MakeTarget();
  // The target spans x −1 … 1; the sphere (radius 0.02) passes at 1.03, the box shaft at 1.02.
  struct Shot {
    glm::vec3 start, velocity;
    bool box;
  };
  // The straight shots clear the edge by 0.01: 1.03 − 0.02 and 1.02 − 0.01 both give 1.01. The
  // diagonal ones go 1 sideways and 5 forward in a frame, so from z 9 they reach z 10 after a
  // fifth of it, at x 1.5 − 0.2 = 1.3, outside the target.
  const Shot shots[] = {
      {{1.03f, 0, 5.3f}, {0, 0, 300}, false},
      {{-1.02f, 0, 5.3f}, {0, 0, 300}, true},
      // Diagonal flights that cross the target's plane beside it, though the box around each
      // frame's path overlaps the target.
      {{1.5f, 0, 9.0f}, {-60, 0, 300}, false},
      {{-1.5f, 0, 9.0f}, {60, 0, 300}, true},
  };
  std::vector<std::pair<Node*, ContactProbe*>> arrows;
  for (const Shot& s : shots) {
    Node* a = MakeArrow(s.start, s.box);
    arrows.emplace_back(a, a->AddComponent<ContactProbe>());
  }
  Run(1);
  for (std::size_t i = 0; i < arrows.size(); ++i) Launch(arrows[i].first, shots[i].velocity);
  Run(8);
  for (std::size_t i = 0; i < arrows.size(); ++i) EXPECT_TRUE(arrows[i].second->contacts->empty()) << "shot " << i;
}

TEST_F(TriggerContacts, ContactBeginsOnceAndAgainOnlyAfterItEnded) {
  Node* target = MakeTarget();
  target->GetComponent<BoxCollider>()->size = {2, 2, 2};  // thick: the arrow stays inside a while
  Node* arrow = MakeArrow({0, 0, 5}, false);
  auto* probe = arrow->AddComponent<ContactProbe>();
  // The target now fills z 9 to 11. Step 2 enters at 9.5 and step 7 enters again at 10.2. The path
  // of the first step to 12 still starts inside, at 10.5; the second step at 12 has no touch at
  // all, which ends the contact and lets the next one count as new.
  const float path[] = {8.5f, 9.5f, 10.0f, 10.5f, 12.0f, 12.0f, 10.2f, 10.2f};
  for (float z : path) {
    arrow->SetPosition({0, 0, z});
    rt.Step(kFrame);
  }
  ASSERT_EQ(probe->contacts->size(), 2u) << "the first touch and the re-entry";
  EXPECT_EQ((*probe->contacts)[0].frame, 2u);
  EXPECT_EQ((*probe->contacts)[1].frame, 7u);
}

TEST_F(TriggerContacts, PlacingInsteadOfMovingDoesNotSweep) {
  MakeTarget();
  Node* arrow = MakeArrow({0, 0, 5}, false);
  auto* probe = arrow->AddComponent<ContactProbe>();
  Run(1);
  arrow->SetPosition({0, 0, 15});
  // Without this, the step would sweep from 5 to 15 and report the target between them.
  Physics::Current().ForgetLastPosition(*arrow->GetComponent<Collider>());
  Run(1);
  EXPECT_TRUE(probe->contacts->empty());
  // Forgetting lasts for one placement: the step in between recorded 15, so this move is swept.
  arrow->SetPosition({0, 0, 5});  // moved back through the target
  Run(1);
  EXPECT_EQ(probe->contacts->size(), 1u);
}

TEST_F(TriggerContacts, TriggersOnInactiveNodesAreNotSwept) {
  Node* target = MakeTarget();
  Node* arrow = MakeArrow({0, 0, 5}, false);
  auto* probe = arrow->AddComponent<ContactProbe>();
  Run(1);
  // The arrow passes the target twice, but each time one of the two is inactive.
  target->SetActive(false);
  arrow->SetPosition({0, 0, 15});
  Run(1);
  arrow->SetActive(false);
  target->SetActive(true);
  arrow->SetPosition({0, 0, 5});
  Run(1);
  arrow->SetActive(true);  // comes back where it was put, with no path behind it
  Run(1);
  EXPECT_TRUE(probe->contacts->empty());
}

TEST_F(TriggerContacts, DestroyingFromTheHandlerIsSafe) {
  Node* target = MakeTarget();
  auto* targetProbe = target->AddComponent<ContactProbe>();
  // Two arrows cross the target in the same frame; the first one to touch it destroys it.
  Node* first = MakeArrow({0, 0, 7}, false);
  auto* destroyer = first->AddComponent<ContactProbe>();
  // Destroy takes effect for contacts still to be told in this frame, even though the node is
  // freed later.
  destroyer->onContact = [](ContactProbe&, Collider& other) { engine::Destroy(other.GetNode()); };
  Node* second = MakeArrow({0.5f, 0, 7}, true);
  auto* secondProbe = second->AddComponent<ContactProbe>();
  // A third arrow, through a second target, destroys itself: the component after the
  // destroying one hears nothing, and neither does that target.
  Node* otherTarget = MakeTarget();
  otherTarget->SetPosition({5, 0, 10});
  auto* otherTargetProbe = otherTarget->AddComponent<ContactProbe>();
  Node* third = MakeArrow({5, 0, 7}, false);
  third->AddComponent<ContactProbe>()->onContact = [](ContactProbe& self, Collider&) {
    engine::Destroy(self.GetNode());
  };
  auto* afterSelfDestroy = third->AddComponent<ContactProbe>();
  // Copied before the launch, because the target and the third arrow take their probes with them
  // when they are destroyed. `destroyer` and `secondProbe` sit on arrows that survive, so they can
  // be read directly.
  const auto targetHeard = targetProbe->contacts, otherTargetHeard = otherTargetProbe->contacts,
             afterSelfDestroyHeard = afterSelfDestroy->contacts;
  engine::Handle<Node> targetHandle(target), thirdHandle(third);
  Run(1);
  for (Node* a : {first, second, third}) Launch(a, {0, 0, 300});

  Run(1);
  EXPECT_EQ(destroyer->contacts->size(), 1u);
  EXPECT_TRUE(secondProbe->contacts->empty()) << "the target was already on its way out";
  EXPECT_TRUE(afterSelfDestroyHeard->empty());
  EXPECT_TRUE(otherTargetHeard->empty());
  EXPECT_TRUE(targetHeard->empty()) << "destroyed before its side was told";
  // The handles turn false once their nodes are gone, which has happened by the end of the same
  // step.
  EXPECT_FALSE(targetHandle);
  EXPECT_FALSE(thirdHandle);
  // Shows that no contact is delivered late or repeated.
  Run(3);
  EXPECT_EQ(destroyer->contacts->size(), 1u);
  EXPECT_TRUE(secondProbe->contacts->empty());
}

}  // namespace
