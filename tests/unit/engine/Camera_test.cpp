/*
 * Checks the camera's projection from world to screen, its inverse, and the order of the camera
 * list. The fixture builds a Runtime with a 540 by 960 screen before it creates the camera node at
 * z = -36. Later tests turn that node, narrow its viewport or add more cameras.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace {

using engine::Camera;
using engine::Node;

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine::RuntimeOptions o;
    o.screenWidth = 540;
    o.screenHeight = 960;
    runtime = std::make_unique<engine::Runtime>(o);
    node = Node::Create("Main Camera");
    node->SetLocalPosition({0, 1.5f, -36});
    camera = node->AddComponent<Camera>();
    camera->fieldOfView = 60;
  }
  std::unique_ptr<engine::Runtime> runtime;
  Node* node;
  Camera* camera;
};

TEST_F(CameraTest, WorldToScreenFollowsTheLeftHandedAxes) {
  // The point is 10 units straight ahead (-36 to -26), so it lands at half of 540 by 960, and z
  // returns the depth.
  const glm::vec3 ahead = camera->WorldToScreenPoint({0, 1.5f, -26});
  EXPECT_NEAR(ahead.x, 270, 1e-3f);
  EXPECT_NEAR(ahead.y, 480, 1e-3f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  // +x is to the right, +y up; the top edge of the view at distance d is d·tan(30°) up.
  const glm::vec3 right = camera->WorldToScreenPoint({1, 1.5f, -26});
  EXPECT_GT(right.x, 270);
  const float top = 10 * std::tan(glm::radians(30.0f));
  // Half of the 60° field of view is 30°, so the top edge lies about 5.77 units up and maps to
  // 960: screen y grows upwards.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 1.5f + top, -26}).y, 960, 1e-2f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 1.5f, -40}).z, 0) << "behind the camera";

  // Turned 90° to the right (about +y), the camera looks along +x.
  node->SetLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(camera->WorldToScreenPoint({10, 1.5f, -36}).x, 270, 1e-3f);
  EXPECT_NEAR(camera->WorldToScreenPoint({10, 1.5f, -36}).z, 10, 1e-4f);
}

TEST_F(CameraTest, ScreenRaysAndPointsRoundTrip) {
  node->SetLocalEulerAngles({8, -5, 0});
  // The view now covers y from 480 to 960, so the pixel (270, 720) is its centre.
  camera->viewport = {0.0f, 0.5f, 1.0f, 0.5f};  // the upper half of the screen
  const glm::vec2 screen{540, 960};
  for (glm::vec2 pixel : {glm::vec2(270, 720), glm::vec2(12, 500), glm::vec2(530, 950)}) {
    const engine::Ray ray = camera->ScreenPointToRay(pixel, screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const glm::vec3 far = ray.GetPoint(40.0f);
    const glm::vec3 back = camera->WorldToScreenPoint(far, screen);
    // Only x and y are compared, because 40 is a length along the ray and an off-centre pixel has
    // a smaller depth.
    EXPECT_NEAR(back.x, pixel.x, 1e-2f);
    EXPECT_NEAR(back.y, pixel.y, 1e-2f);
    const glm::vec3 world = camera->ScreenToWorldPoint({pixel, 25.0f}, screen);
    const glm::vec3 again = camera->WorldToScreenPoint(world, screen);
    EXPECT_NEAR(again.x, pixel.x, 1e-2f);
    EXPECT_NEAR(again.y, pixel.y, 1e-2f);
    // Here 25 is a depth, not a ray length, so it must come back unchanged.
    EXPECT_NEAR(again.z, 25.0f, 1e-3f);
  }
}

TEST_F(CameraTest, CamerasAreListedByDepthAndTheMainOneByTag) {
  auto* ui = Node::Create("ui")->AddComponent<Camera>();
  ui->depth = 5;
  auto* back = Node::Create("back")->AddComponent<Camera>();
  back->depth = -1;
  // The depth decides the order, not the creation: back was made last but comes first with -1.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{back, camera, ui}));
  EXPECT_EQ(Camera::Main(), back) << "untagged: the first one";
  node->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{back, ui}));
}

}  // namespace
