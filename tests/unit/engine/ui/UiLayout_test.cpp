/*
 * Checks how canvas scale, anchors, pivots and node transforms turn into screen rectangles. The
 * first test builds its own runtime for each screen size, while the others use the shared fixture
 * and resize, move, reparent or rotate elements in it. Expected values are written as sums so that
 * the anchor, offset and size parts stay visible. Screen y points up from the bottom edge.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Tween.h"
#include "unit/engine/ui/UiFixture.h"

namespace {

using engine::Canvas;
using engine::Node;
using engine::RectTransform;
using engine::ScreenMatchMode;
using test::ExpectRectNear;

TEST(CanvasScale, FollowsTheMatchModeAtSeveralScreenSizes) {
  struct Case {
    int w, h;
    ScreenMatchMode mode;
    float match;
    float scale;
  };
  // The reference size is 1080 × 1920. A match of 0 takes the width ratio and 1 the height ratio,
  // so 2400 / 1920 = 1.25. Expand takes the smaller ratio, 1080 / 1920 = 0.5625, and Shrink the
  // larger.
  const Case cases[] = {
      {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
      {540, 960, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.5f},
      {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},  // a taller phone: width still spans
      {1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.25f},
      {2160, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},  // log-blend of 2 and 1
      {1920, 1080, ScreenMatchMode::Expand, 0.0f, 0.5625f},                     // landscape window: all visible
      {1920, 1080, ScreenMatchMode::Shrink, 0.0f, 1920.0f / 1080.0f},
  };
  for (const auto& c : cases) {
    engine::RuntimeOptions o;
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    // One runtime per case, destroyed at the end of the pass before the next is created.
    engine::Runtime rt(o);
    auto* canvas = Node::Create("Canvas")->AddComponent<Canvas>();
    canvas->matchMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->CanvasSize().x * c.scale, static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(canvas->CanvasSize().y * c.scale, static_cast<float>(c.h), 1e-2f);
  }
}

class UiLayout : public test::UiTest {};

TEST_F(UiLayout, AnchorsPlaceElementsAtTheSameSpotOfEveryScreen) {
  // A corner badge at the top left, a bar stretched along the bottom, a centred card.
  auto* badge = AddImage(canvasNode, "badge", {0, 1}, {20, -20}, {100, 50}, {0, 1})->Rect();
  auto* bar = AddImage(canvasNode, "bar", {0, 0}, {0, 0}, {0, 80}, {0.5f, 0})->Rect();
  // With the anchors apart in x, the size delta is added to the parent's width, so its 0 means
  // exactly as wide as the canvas.
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetAnchoredPosition({0, 0});
  auto* card = AddImage(canvasNode, "card", {0.5f, 0.5f}, {0, 100}, {600, 400})->Rect();

  struct Screen {
    int w, h;
  };
  for (Screen s : {Screen{1080, 1920}, Screen{540, 960}, Screen{1080, 2400}}) {
    runtime.SetScreenSize(s.w, s.h);
    // On 540 × 960 k is 0.5; on 1080 × 2400 it stays 1 and only H grows.
    const float k = s.w / 1080.0f;  // width is matched
    const float H = static_cast<float>(s.h);
    // The badge hangs by its top left corner, 20 below the top edge and 50 tall, so its bottom is
    // at H - 70k.
    ExpectRectNear(badge->ScreenRect(), 20 * k, H - 70 * k, 100 * k, 50 * k);
    ExpectRectNear(bar->ScreenRect(), 0, 0, static_cast<float>(s.w), 80 * k);
    // The centre is 100 above the middle and half the height is 200, which puts the bottom at H /
    // 2 - 100k.
    ExpectRectNear(card->ScreenRect(), s.w / 2.0f - 300 * k, H / 2 + (100 - 200) * k, 600 * k, 400 * k);
    EXPECT_EQ(badge->AnchoredPosition(), glm::vec2(20, -20)) << "a resize keeps the anchored position";
  }
}

TEST_F(UiLayout, MovingTheNodeMovesTheAnchoredPositionAndBack) {
  auto* rt = AddImage(canvasNode, "card", {0.5f, 1.0f}, {0, -100}, {200, 200})->Rect();
  const glm::vec3 local = rt->GetNode()->LocalPosition();
  EXPECT_NEAR(local.y, 960 - 100, 1e-3f);  // the canvas centre is the local origin
  // A node tween (LocalMoveY) writes the local position: the anchored position follows.
  engine::Tweens::LocalMoveY(rt->GetNode(), 960 - 300, 0.0f);
  // Even a tween of zero length is given a frame before its result is read.
  backend.Step();
  EXPECT_NEAR(rt->AnchoredPosition().y, -300, 1e-3f);
  rt->SetAnchoredPosition3D({10, -50, 5});
  // The anchor is 960 above the canvas centre, so y = -50 becomes 910; x and z carry over
  // unchanged.
  EXPECT_EQ(rt->GetNode()->LocalPosition(), glm::vec3(10, 960 - 50, 5));
}

TEST_F(UiLayout, ReparentingWithoutKeepingWorldKeepsTheAnchoredPosition) {
  auto* left = AddImage(canvasNode, "left", {0, 0.5f}, {200, 0}, {300, 300})->Rect();
  auto* child = AddImage(left->GetNode(), "child", {1, 1}, {-10, -10}, {50, 50}, {1, 1})->Rect();
  auto* right = AddImage(canvasNode, "right", {1, 0.5f}, {-200, 0}, {500, 500})->Rect();

  // With false the offset from the anchor is kept, so the child jumps to the same corner of its
  // new parent.
  child->GetNode()->SetParent(right->GetNode(), false);
  EXPECT_EQ(child->AnchoredPosition(), glm::vec2(-10, -10));
  // Top-right corner of `right`, 10 in: right's rect spans 1080-200-250 … 1080-200+250.
  ExpectRectNear(child->ScreenRect(), 1080 - 200 + 250 - 10 - 50, 960 + 250 - 10 - 50, 50, 50);

  const engine::Rect before = child->ScreenRect();
  // With true the place on screen is kept instead, which is why the rectangle was copied
  // beforehand.
  child->GetNode()->SetParent(left->GetNode(), true);
  ExpectRectNear(child->ScreenRect(), before.x, before.y, before.width, before.height);
}

TEST_F(UiLayout, NodeScaleAndRotationShapeTheScreenCorners) {
  auto* rt = AddImage(canvasNode, "arrow", {0.5f, 0.5f}, {0, 0}, {200, 100})->Rect();
  rt->GetNode()->SetLocalEulerAngles({0, 0, 90});
  // Corner 0 is the bottom left, (-100, -50) from the pivot. A quarter turn maps (x, y) to (-y,
  // x), giving (50, -100).
  const auto c = rt->ScreenCorners();
  // Turned a quarter counter-clockwise about the pivot: bottom-left goes to bottom-right.
  EXPECT_NEAR(c[0].x, 540 + 50, 1e-2f);
  EXPECT_NEAR(c[0].y, 960 - 100, 1e-2f);
  rt->GetNode()->SetLocalEulerAngles({0, 0, 0});
  // The point tested is the element's own centre, which would count as inside at any normal scale.
  rt->GetNode()->SetLocalScale({0, 1, 1});
  EXPECT_FALSE(rt->ContainsScreenPoint({540, 960})) << "squashed to nothing, it covers nothing";
}

}  // namespace
