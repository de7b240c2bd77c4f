/*
 * Pins down when the scene runs component hooks, by letting probe components write their calls
 * into a journal and comparing that list with the expected order. A test builds nodes, steps the
 * headless backend and clears the journal between phases, so that a comparison covers just the
 * hooks of interest. Changes are made either between frames or from a callback inside a probe's
 * Update, where the position in the pass decides what still runs in that frame. Some tests leave
 * the hooks aside and check name lookup, sibling order and the active state down the tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using engine::Node;

// Records every hook it sees into a shared journal, as "name:Hook".
struct Journal {
  std::vector<std::string> lines;
  void Clear() { lines.clear(); }
};

// Journals its hooks under a tag, then hands control to an optional callback. The line is written
// before the callback runs, so whatever the callback sets off appears after it. The journal is
// held by reference and must outlive the probe.
class Probe : public engine::Component {
 public:
  Probe(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  // Lets a test change the scene in the middle of the update pass. A callback that sets this to
  // nullptr runs for one frame only.
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onAwake;
  // Counts on across journal clears, so a test can tell that an update did not happen.
  int updates = 0;

 protected:
  void Awake() override {
    Log("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    ++updates;
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) { journal_.lines.push_back(tag_ + ":" + hook); }
  Journal& journal_;
  std::string tag_;
};

class SceneTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the runtime: tear-down still writes to it
  engine::Runtime runtime;
  // Built on the runtime, so it is declared after it and destroyed before it.
  engine::headless::HeadlessBackend backend{runtime};
};

TEST_F(SceneTest, CreationRunsAtOnceAndStartWaitsForTheFirstFrame) {
  Node* node = Node::Create("a");
  node->AddComponent<Probe>(journal, "a");
  // Both hooks have run by the time AddComponent returns; no frame is needed.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  journal.Clear();
  backend.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  Node* node = Node::Create("a");
  Probe* a = node->AddComponent<Probe>(journal, "a");
  Probe* child = nullptr;
  a->onUpdate = [&](Probe& self) {
    if (!child) child = Node::Create("b")->AddComponent<Probe>(journal, "b");
    self.onUpdate = nullptr;
  };
  // This step creates b during a's Update. Clearing afterwards drops b's Awake and OnEnable and
  // leaves the second frame alone to compare.
  backend.Step();
  journal.Clear();
  backend.Step();
  // Start has no pass of its own: b's comes right before its first Update and after a's Update.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:Update", "b:Start", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(SceneTest, UpdateOrderFollowsCreationAndLateUpdateRunsAfterAllUpdates) {
  Node::Create("a")->AddComponent<Probe>(journal, "a");
  Node::Create("b")->AddComponent<Probe>(journal, "b");
  backend.Step();
  journal.Clear();
  backend.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(SceneTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  Node* victim = Node::Create("victim");
  Probe* v = victim->AddComponent<Probe>(journal, "v");
  // The handles turn false once their objects are gone. The raw pointers cannot tell, so after the
  // second step only the handles are asked.
  engine::Handle<Node> handle(victim);
  engine::Handle<Probe> probeHandle(v);
  Probe* killer = Node::Create("killer")->AddComponent<Probe>(journal, "k");
  backend.Step();
  killer->onUpdate = [&](Probe&) {
    engine::Destroy(victim);
    EXPECT_TRUE(handle) << "destroy waits for the end of the frame";
  };
  journal.Clear();
  backend.Step();
  // The victim updated before the killer; after the request it gets no after-update.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"v:Update", "k:Update", "k:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probeHandle);
  // The second argument includes inactive nodes, so a victim that was merely switched off would be
  // found here.
  EXPECT_EQ(runtime.GetScene().Find("victim", true), nullptr);
}

TEST_F(SceneTest, DestroyedLaterInTheFrameGetsNoUpdate) {
  // The killer is created first and so updates first. The request reaches the victim before its
  // turn in the pass: it loses its Update at once, while OnDisable and OnDestroy still wait for
  // the frame's end.
  Probe* killer = Node::Create("killer")->AddComponent<Probe>(journal, "k");
  Node* victim = Node::Create("victim");
  victim->AddComponent<Probe>(journal, "v");
  backend.Step();
  killer->onUpdate = [&](Probe& self) {
    engine::Destroy(victim);
    self.onUpdate = nullptr;
  };
  journal.Clear();
  backend.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"k:Update", "k:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
}

TEST_F(SceneTest, DestroyingANodeTakesItsSubtreeAndDelayedDestroyWaitsGameTime) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  child->AddComponent<Probe>(journal, "c");
  engine::Handle<Node> childHandle(child);
  runtime.GetScene().Destroy(parent, 0.5f);
  // At 60 frames a second the 0.5 s delay falls due around frame 30. After 29 frames (about 0.483
  // s) the child must still live, and after 31 (about 0.517 s) it must be gone, which leaves a
  // frame of slack on either side for rounding.
  backend.RunFrames(29);
  EXPECT_TRUE(childHandle);
  backend.RunFrames(2);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(journal.lines.back(), "c:OnDestroy");
}

TEST_F(SceneTest, InactiveNodeDefersCreationAndActivationRunsIt) {
  Node* node = Node::Create("n");
  // Must come before AddComponent, which would otherwise run Awake and OnEnable on the spot.
  node->SetActive(false);
  Probe* p = node->AddComponent<Probe>(journal, "n");
  EXPECT_TRUE(journal.lines.empty());
  backend.Step();
  EXPECT_EQ(p->updates, 0);
  node->SetActive(true);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"n:Awake", "n:OnEnable"}));
  node->SetActive(false);
  EXPECT_EQ(journal.lines.back(), "n:OnDisable");
  // A node that never became active is destroyed without destroy handlers.
  Node* never = Node::Create("never");
  never->SetActive(false);
  never->AddComponent<Probe>(journal, "never");
  engine::Destroy(never);
  // Cleared after the request, so the list shows what the end of the frame adds. Node n is
  // inactive by now and writes nothing either.
  journal.Clear();
  backend.Step();
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(SceneTest, DisablingAComponentStopsItsUpdatesButNotItsNode) {
  Node* node = Node::Create("n");
  Probe* p = node->AddComponent<Probe>(journal, "n");
  backend.Step();
  p->SetEnabled(false);
  EXPECT_EQ(journal.lines.back(), "n:OnDisable");
  backend.Step();
  // Still 1 from the first step: the frame spent disabled added nothing.
  EXPECT_EQ(p->updates, 1);
  p->SetEnabled(true);
  EXPECT_EQ(journal.lines.back(), "n:OnEnable");
  backend.Step();
  EXPECT_EQ(p->updates, 2);
}

TEST_F(SceneTest, FindByNameIncludesInactiveOnlyWhenAsked) {
  Node* root = Node::Create("root");
  Node* panel = Node::Create("Panel", root);
  Node* button = Node::Create("Button", panel);
  // Switches off the button too, through its parent, although the button's own flag is untouched.
  panel->SetActive(false);
  // Searches that start from a node look through inactive children without being asked, unlike the
  // scene-wide Find below. A name with slashes is a path from that node, while FindDeep takes a
  // bare name at any depth.
  EXPECT_EQ(root->Find("Panel/Button"), button);
  EXPECT_EQ(root->FindDeep("Button"), button);
  EXPECT_EQ(runtime.GetScene().Find("Button"), nullptr);
  EXPECT_EQ(runtime.GetScene().Find("Button", true), button);
  EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
}

TEST_F(SceneTest, SiblingOrderCanBeChanged) {
  Node* root = Node::Create("root");
  Node* a = Node::Create("a", root);
  Node* b = Node::Create("b", root);
  Node* c = Node::Create("c", root);
  c->SetAsFirstSibling();
  EXPECT_EQ(root->Children(), (std::vector<Node*>{c, a, b}));
  // From c, a, b this gives a, b, c; moving a to index 1 then gives b, a, c. The index is the
  // place the node ends up in, counted with the node itself already taken out.
  c->SetAsLastSibling();
  a->SetSiblingIndex(1);
  EXPECT_EQ(root->Children(), (std::vector<Node*>{b, a, c}));
  EXPECT_EQ(a->SiblingIndex(), 1);
}

TEST_F(SceneTest, ReparentingUnderAnInactiveParentDisablesAndCycleIsRefused) {
  Node* off = Node::Create("off");
  off->SetActive(false);
  Node* node = Node::Create("n");
  node->AddComponent<Probe>(journal, "n");
  // Drops the Awake and OnEnable of creation, so that the move alone is compared.
  journal.Clear();
  node->SetParent(off);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"n:OnDisable"}));
  EXPECT_FALSE(node->ActiveInHierarchy());
  off->SetParent(node);  // would make a loop
  EXPECT_EQ(off->Parent(), nullptr);
}

TEST_F(SceneTest, TearDownRunsDestroyHandlersWhileEverythingStillExists) {
  // Declared outside the block so that it outlives the inner runtime, whose tear-down writes to it
  // and which is gone when the lines are compared.
  Journal j;
  // Starts false, so the test also fails if the checker's OnDestroy never runs.
  bool otherAlive = false;
  {
    // Becomes the current runtime, so the nodes created below belong to its scene and go when the
    // block ends, while the fixture's runtime stays.
    engine::Runtime inner;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Probe* pa = a->AddComponent<Probe>(j, "a");
    engine::Handle<Probe> other(b->AddComponent<Probe>(j, "b"));
    (void)pa;
    // When a goes, b must still be reachable (a destroy handler that talks to a manager).
    struct Checker : engine::Component {
      // Refers to the probe on b, the node that carries the checker as well. The flag records
      // whether that handle still holds when the checker's own OnDestroy runs.
      engine::Handle<Probe> other;
      bool* alive;
      void OnDestroy() override { *alive = static_cast<bool>(other); }
    };
    auto* checker = b->AddComponent<Checker>();
    checker->other = other;
    checker->alive = &otherAlive;
    j.Clear();
  }
  // Tear-down finishes one node before it starts the next: a is disabled and destroyed before b is
  // even disabled.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
  EXPECT_TRUE(otherAlive);
}

TEST_F(SceneTest, ComponentsWithoutPerFrameWorkStillStartAndTheOthersKeepTheirOrder) {
  // Overrides Start and neither of the per-frame hooks, so it should leave one line in the journal
  // and then stay silent.
  struct StartOnly : engine::Component {
    Journal* journal = nullptr;
    void Start() override { journal->lines.push_back("s:Start"); }
  };
  // Setting the pointer after AddComponent is early enough, because Start waits for the next
  // frame.
  Node::Create("s")->AddComponent<StartOnly>()->journal = &journal;
  Node::Create("a")->AddComponent<Probe>(journal, "a");
  backend.Step();
  Node::Create("b")->AddComponent<Probe>(journal, "b");
  journal.Clear();
  backend.RunFrames(2);
  // Two frames back to back. The s component started in the step before the clear and shows up in
  // neither, and b's Start appears in the first one only.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:Update", "b:Start", "b:Update", "a:LateUpdate", "b:LateUpdate",
                                                     "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
  // One that starts late (its node was off) still gets its Start first.
  Node* off = Node::Create("off");
  off->SetActive(false);
  auto* late = Node::Create("late", off)->AddComponent<StartOnly>();
  late->journal = &journal;
  backend.RunFrames(2);
  journal.Clear();
  off->SetActive(true);
  backend.Step();
  // The late component was created after a, so a's Update leads the frame and the Start follows in
  // creation order.
  EXPECT_EQ(journal.lines.front(), "a:Update");
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "s:Start"), 1);
}

TEST_F(SceneTest, ActivityInTheHierarchyFollowsEveryChangeAtOnce) {
  Node* top = Node::Create("top");
  Node* mid = Node::Create("mid", top);
  Node* leaf = Node::Create("leaf", mid);
  // Hooks see the whole subtree's new state, not a half-updated one.
  bool leafActiveSeenByMid = true;
  auto* probe = mid->AddComponent<Probe>(journal, "mid");
  (void)probe;
  struct Watch : engine::Component {
    Node* other = nullptr;
    bool* seen = nullptr;
    // Asks about a node one level below its own. If the new state were passed down node by node
    // with hooks run on the way, the leaf would still look active here.
    void OnDisable() override { *seen = other->ActiveInHierarchy(); }
  };
  auto* watch = mid->AddComponent<Watch>();
  watch->other = leaf;
  watch->seen = &leafActiveSeenByMid;

  top->SetActive(false);
  EXPECT_FALSE(leafActiveSeenByMid);
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  // The new node takes its inactive state from the leaf at creation. It stays as the leaf's first
  // child, which the checks below reach through Child(0).
  EXPECT_FALSE(Node::Create("new", leaf)->ActiveInHierarchy());
  // With no parent left, the leaf's own flag decides, and that was never switched off.
  leaf->SetParent(nullptr);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
  EXPECT_TRUE(leaf->Child(0)->ActiveInHierarchy());
  leaf->SetParent(mid);
  // Top and mid trade places: mid is now off by its own flag, so switching top back on must not
  // wake the leaf. One inactive ancestor is enough to keep it off.
  mid->SetActive(false);
  top->SetActive(true);
  EXPECT_TRUE(top->ActiveInHierarchy());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  mid->SetActive(true);
  EXPECT_TRUE(leaf->Child(0)->ActiveInHierarchy());
}

}  // namespace

namespace {

// The passes visit only what takes part right now, yet a change made during a pass lands as if
// every component were looked at in creation order: one switched on ahead of the pass runs in
// this frame, one behind it from the next, one switched off ahead of it not at all.
TEST_F(SceneTest, WhatAHookSwitchesOnOrOffDuringAPassCountsFromWhereThePassStands) {
  // Creation order fixes the places in the pass: early, mover, later, parked, last. The changes
  // are made from mover's Update, so early lies behind the pass and the others ahead of it. Moving
  // parked to another parent does not alter its place.
  Probe* early = Node::Create("early")->AddComponent<Probe>(journal, "early");
  Probe* mover = Node::Create("mover")->AddComponent<Probe>(journal, "mover");
  Probe* later = Node::Create("later")->AddComponent<Probe>(journal, "later");
  Node* shelf = Node::Create("shelf");
  Node* parked = Node::Create("parked", shelf);
  parked->AddComponent<Probe>(journal, "parked");
  Probe* last = Node::Create("last")->AddComponent<Probe>(journal, "last");
  shelf->SetActive(false);
  early->SetEnabled(false);
  later->SetEnabled(false);
  // Uses up the Start of mover and last. The other three are off and keep theirs for the first
  // frame they take part in, which is why it turns up in the table.
  backend.Step();

  // One change made in the middle of a pass, with the Start and Update lines expected in that same
  // frame and in the one after.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> frame, next;
  };
  // The cases share one scene and build on each other, so their order matters. For example, later
  // stays enabled after the first case and is therefore listed in all that follow.
  const std::vector<Case> cases = {
      {"enabled ahead", [&] { later->SetEnabled(true); },
       {"mover:Update", "later:Start", "later:Update", "last:Update"},
       {"mover:Update", "later:Update", "last:Update"}},
      {"enabled behind", [&] { early->SetEnabled(true); },
       {"mover:Update", "later:Update", "last:Update"},
       {"early:Start", "early:Update", "mover:Update", "later:Update", "last:Update"}},
      {"moved out of an inactive parent", [&] { parked->SetParent(nullptr); },
       {"early:Update", "mover:Update", "later:Update", "parked:Start", "parked:Update", "last:Update"},
       {"early:Update", "mover:Update", "later:Update", "parked:Update", "last:Update"}},
      {"switched off and on again ahead", [&] {
         // Off and on again before its turn comes out as no change: last keeps its place, updates
         // once and gets no second Start.
         last->SetEnabled(false);
         last->SetEnabled(true);
       },
       {"early:Update", "mover:Update", "later:Update", "parked:Update", "last:Update"},
       {"early:Update", "mover:Update", "later:Update", "parked:Update", "last:Update"}},
      {"deactivated ahead", [&] { parked->SetActive(false); },
       {"early:Update", "mover:Update", "later:Update", "last:Update"},
       {"early:Update", "mover:Update", "later:Update", "last:Update"}},
  };
  for (const auto& c : cases) {
    // Makes the change once, during the first of the two steps, so the second shows the settled
    // state.
    mover->onUpdate = [&](Probe& self) {
      c.change();
      self.onUpdate = nullptr;
    };
    auto updates = [&] {
      std::vector<std::string> out;
      // Keeps the Start and Update lines. The colon in the search text matters: "mover:LateUpdate"
      // does not contain ":Update" and is left out, as are the enable and disable lines.
      for (const auto& line : journal.lines)
        if (line.find(":Update") != std::string::npos || line.find(":Start") != std::string::npos) out.push_back(line);
      return out;
    };
    journal.Clear();
    backend.Step();
    EXPECT_EQ(updates(), c.frame) << c.what;
    journal.Clear();
    backend.Step();
    EXPECT_EQ(updates(), c.next) << c.what << ", next frame";
  }
}

}  // namespace
