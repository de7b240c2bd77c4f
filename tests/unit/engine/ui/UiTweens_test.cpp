/*
 * Runs UI and scene tweens on a headless clock and checks their values halfway, at the end, and
 * after the target is destroyed. Linear easing makes the halfway values plain averages; the end
 * values are compared after the full duration has passed.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/ui/UiTweens.h"
#include "unit/engine/ui/UiFixture.h"

namespace {

using engine::Ease;
namespace Tweens = engine::Tweens;

class UiTweensTest : public test::UiTest {};

TEST_F(UiTweensTest, EachTweenReachesItsEndValue) {
  auto* image = AddImage(canvasNode, "perfect", {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* rt = image->Rect();
  auto* mesh = engine::Node::Create("ring")->AddComponent<engine::MeshRenderer>();
  auto* cam = engine::Node::Create("cam")->AddComponent<engine::Camera>();

  Tweens::Color(image, {1, 0, 0, 1}, 1.0f)->SetEase(Ease::Linear);
  Tweens::Fade(mesh, 0.0f, 1.0f)->SetEase(Ease::Linear);
  Tweens::AnchorPos3D(rt, {0, 500, 0}, 1.0f)->SetEase(Ease::Linear);
  Tweens::FieldOfView(cam, 30.0f, 1.0f)->SetEase(Ease::Linear);
  // Halfway, y is 250 of 500 and the field of view 45, between 60 and 30. The tolerances allow
  // about 0.02 s of frame rounding: 500 × 0.02 = 10 and 30 × 0.02 = 0.6.
  backend.RunSeconds(0.5);
  EXPECT_NEAR(image->color.g, 0.5f, 0.02f);
  EXPECT_NEAR(mesh->material.color.a, 0.5f, 0.02f);
  EXPECT_NEAR(rt->AnchoredPosition().y, 250.0f, 10.0f);
  EXPECT_NEAR(cam->fieldOfView, 45.0f, 0.6f);
  // 1.1 s in total, so the tweens are finished and must sit on their targets without drift.
  backend.RunSeconds(0.6);
  EXPECT_EQ(image->color, engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(mesh->material.color.a, 0.0f);
  EXPECT_EQ(rt->AnchoredPosition3D(), glm::vec3(0, 500, 0));
  EXPECT_FLOAT_EQ(cam->fieldOfView, 30.0f);

  // The flyer: x stays, y rises.
  rt->SetAnchoredPosition({-374, -230});
  Tweens::AnchorPosY(rt, -154, 0.3f);
  Tweens::Fade(image, 0.0f, 0.0f);
  backend.RunSeconds(0.4);
  EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(-374, -154));
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(UiTweensTest, ATweenOfADestroyedWidgetEndsSilently) {
  auto* image = AddImage(canvasNode, "result", {0.5f, 0.5f}, {0, 0}, {100, 100});
  bool completed = false;
  Tweens::Fade(image, 0.0f, 1.0f)->OnComplete([&] { completed = true; });
  backend.RunSeconds(0.2);
  // Destroyed at 0.2 s of a 1 s fade. The run that follows passes the planned end, so a late
  // callback would be noticed.
  engine::Destroy(image->GetNode());
  backend.RunSeconds(1.0);
  EXPECT_FALSE(completed);
  // The tween must also be removed, not merely left idle.
  EXPECT_EQ(runtime.Tweens().Count(), 0u);
}

}  // namespace
