// The shop's display stand: a fixed turn per frame about the model's own vertical axis.

#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "engine/Node.h"
#include "menus/BowAround.h"

namespace {

class ShopBowAroundTest : public test::MenusFixture {};

TEST_F(ShopBowAroundTest, TurnsThreeDegreesPerFrameAboutItsOwnUpAxis) {
  engine::Node* model = engine::Node::Create("bow_1", uiRoot);
  // Tilted forward: a turn about the world's vertical would move the tilt, a local one keeps it.
  const glm::quat tilt = engine::EulerToQuat(glm::vec3(30.0f, 0.0f, 0.0f));
  model->SetLocalRotation(tilt);
  model->AddComponent<tallowfen::BowAround>();
  backend.RunFrames(10);
  const glm::quat expected = tilt * engine::EulerToQuat(glm::vec3(0.0f, 30.0f, 0.0f));
  const float dot = std::abs(glm::dot(model->LocalRotation(), expected));
  EXPECT_NEAR(dot, 1.0f, 1e-4f);
  const glm::quat worldTurn = engine::EulerToQuat(glm::vec3(0.0f, 30.0f, 0.0f)) * tilt;
  EXPECT_LT(std::abs(glm::dot(model->LocalRotation(), worldTurn)), 0.999f);
}

}  // namespace
