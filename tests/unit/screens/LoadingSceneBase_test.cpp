/*
 * Parses a one-node template from inline JSON and checks that the node counts as the current scene
 * from its controller's Awake onwards, and that ManagerScene lets go of it after the node is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/ManagerScene.h"
#include "screens/SceneBase.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/template/Template.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

using tallowfen::ManagerScene;

// A scene controller the way the game scene is one: its creation step runs the base's inside.
class MainScene : public tallowfen::SceneBase {
 public:
  engine::Node* sceneSeenInAwake = nullptr;

 protected:
  void Awake() override {
    // The base has to run first: the read below records what the base's Awake left in CurScene.
    SceneBase::Awake();
    sceneSeenInAwake = ManagerScene::GetInstance().CurScene.Get();
  }
};

TEST(SceneBaseTest, AControllerFromSceneDataBecomesTheCurrentSceneUntilItIsDestroyed) {
  engine::Runtime rt;
  engine::headless::HeadlessBackend backend(rt);
  engine::ComponentRegistry::Register<MainScene>("MainScene");
  auto scene = engine::Template::Parse(
      R"({"name": "Main", "components": [{"type": "MainScene", "settings": {"SceneName": "Game"}}]})", "test scene");
  ASSERT_TRUE(scene);
  engine::Node* root = scene->Instantiate();
  auto* controller = root->GetComponent<MainScene>();
  ASSERT_TRUE(controller);

  EXPECT_EQ(controller->SceneName, "Game");
  EXPECT_EQ(controller->sceneSeenInAwake, root);
  EXPECT_EQ(ManagerScene::GetInstance().CurScene->GetComponent<MainScene>(), controller);

  engine::Destroy(root);
  // A frame runs before the check, so the scene need not be cleared inside Destroy itself.
  backend.Step();
  EXPECT_FALSE(ManagerScene::GetInstance().CurScene);
}

}  // namespace
