/*
 * Gives each UI test a fresh runtime, a headless backend and one canvas, plus helpers that add
 * images and buttons with a given anchor, position and size. Positions and sizes are canvas units
 * with y pointing up; they equal pixels at the default 1080 × 1920 screen.
 */
#pragma once
// A run with a canvas and helpers to lay out elements in code, for the UI tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace test {

class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int width = 1080, int height = 1920)
      : runtime(MakeOptions(width, height)), backend(runtime), canvasNode(engine::Node::Create("Canvas")) {
    canvas = canvasNode->AddComponent<engine::Canvas>();
  }

  // Static because the constructor calls it before any member exists.
  static engine::RuntimeOptions MakeOptions(int w, int h) {
    engine::RuntimeOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
  }

  // An element with an image, anchored at one point of its parent.
  engine::Image* AddImage(engine::Node* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
    engine::Node* n = engine::Node::Create(name, parent);
    auto* rt = n->AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size delta is the element's full size. With anchor
    // and pivot at {0, 0}, position {100, 200} is where its lower left corner lies.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return n->AddComponent<engine::Image>();
  }

  engine::Button* AddButton(engine::Node* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    engine::Image* image = AddImage(parent, name, glm::vec2(0.5f), position, size);
    return image->GetNode()->AddComponent<engine::Button>();
  }

  // Members are built in this order and destroyed in reverse: the runtime must exist before the
  // backend that refers to it and before a node is created.
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::Node* canvasNode;
  engine::Canvas* canvas;
};

inline void ExpectRectNear(const engine::Rect& r, float x, float y, float w, float h, float eps = 1e-2f) {
  EXPECT_NEAR(r.x, x, eps);
  EXPECT_NEAR(r.y, y, eps);
  EXPECT_NEAR(r.width, w, eps);
  EXPECT_NEAR(r.height, h, eps);
}

}  // namespace test
