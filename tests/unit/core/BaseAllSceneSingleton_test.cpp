/*
 * Checks how a component that exists once per runtime comes to life, using Keeper, which counts
 * the Awake calls that ended with it as the instance. An instance may come from first use or from
 * a node placed by hand, and a later duplicate gives way to it. Destruction takes effect in a
 * step, so tests step the runtime before they look for the result.
 */
#include <gtest/gtest.h>

#include "core/BaseAllSceneSingleton.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

class Keeper : public tallowfen::BaseAllSceneSingleton<Keeper> {
 public:
  int awakeRuns = 0;

 protected:
  void Awake() override {
    BaseAllSceneSingleton::Awake();
    // The base Awake has to run first, since it settles whether this component holds the role; a
    // duplicate is then not counted.
    if (IsTheInstance()) ++awakeRuns;
  }
};

TEST(BaseAllSceneSingletonTest, FirstUseMakesOneHiddenLastingInstance) {
  engine::Runtime rt;
  EXPECT_EQ(Keeper::FindInstance(), nullptr);
  Keeper& k = Keeper::GetInstance();
  EXPECT_EQ(&Keeper::GetInstance(), &k);
  EXPECT_EQ(Keeper::FindInstance(), &k);
  EXPECT_EQ(k.awakeRuns, 1);
  engine::Node* node = k.GetNode();
  EXPECT_EQ(node->Name(), "Keeper");
  EXPECT_TRUE(node->hideInHierarchy);
  EXPECT_TRUE(node->dontDestroyOnLoad);
  EXPECT_EQ(rt.GetScene().Find("Keeper"), node);
}

TEST(BaseAllSceneSingletonTest, ASecondComponentRemovesItsObject) {
  engine::Runtime rt;
  Keeper& first = Keeper::GetInstance();
  engine::Node* placed = engine::Node::Create("placed in scene data");
  Keeper* second = placed->AddComponent<Keeper>();
  EXPECT_FALSE(second->IsTheInstance());
  // Destruction is only requested at this point; the node leaves the scene in the step below.
  EXPECT_TRUE(placed->IsDestroyRequested());
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(rt.GetScene().Find("placed in scene data"), nullptr);
  EXPECT_EQ(&Keeper::GetInstance(), &first);
}

TEST(BaseAllSceneSingletonTest, AComponentFromSceneDataBecomesTheInstance) {
  engine::Runtime rt;
  engine::Node* placed = engine::Node::Create("placed");
  Keeper* k = placed->AddComponent<Keeper>();
  EXPECT_EQ(&Keeper::GetInstance(), k);
  EXPECT_TRUE(placed->dontDestroyOnLoad);
}

TEST(BaseAllSceneSingletonTest, EveryRuntimeStartsWithoutAnInstance) {
  {
    engine::Runtime rt;
    // The odd value marks this runtime's instance; reading 1 further down proves that the next
    // runtime built its own.
    Keeper::GetInstance().awakeRuns = 42;
  }
  engine::Runtime rt;
  EXPECT_EQ(Keeper::FindInstance(), nullptr);
  EXPECT_EQ(Keeper::GetInstance().awakeRuns, 1);
}

TEST(BaseAllSceneSingletonTest, ADestroyedInstanceIsReplacedOnNextUse) {
  engine::Runtime rt;
  Keeper* first = &Keeper::GetInstance();
  engine::Destroy(first->GetNode());
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(Keeper::FindInstance(), nullptr);
  Keeper& second = Keeper::GetInstance();
  EXPECT_EQ(second.awakeRuns, 1);
  EXPECT_EQ(Keeper::FindInstance(), &second);
}

}  // namespace
