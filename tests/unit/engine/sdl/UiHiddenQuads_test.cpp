// What an opaque card paints over is left out of the frame, and leaving it out must never show:
// a panel under a card keeps its rim, a translucent veil between them still tints the rim, and a
// card cut by its mask hides only what lies inside the mask.

#include <gtest/gtest.h>

#include "unit/engine/sdl/SdlTestSupport.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Node* Element(engine::Node* parent, const char* name, glm::vec2 at, glm::vec2 size) {
  engine::Node* n = engine::Node::Create(name, parent);
  auto* rt = n->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return n;
}

bool Near(test::Rgb a, int r, int g, int b) {
  return std::abs(a.r - r) <= 3 && std::abs(a.g - g) <= 3 && std::abs(a.b - b) <= 3;
}

TEST(UiHiddenQuads, WhatACardCoversIsGoneButEveryVisiblePixelStays) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  engine::Node* canvas = engine::Node::Create("Canvas");
  canvas->AddComponent<engine::Canvas>()->referenceResolution = {200.0f, 200.0f};
  auto plain = [&](engine::Node* parent, const char* name, glm::vec2 at, glm::vec2 size, engine::Color c) {
    engine::Node* n = Element(parent, name, at, size);
    n->AddComponent<engine::Image>()->color = c;
    return n;
  };
  plain(canvas, "panel", {10, 10}, {180, 180}, {0.0f, 0.0f, 1.0f, 1.0f});
  plain(canvas, "veil", {0, 0}, {100, 200}, {1.0f, 0.0f, 0.0f, 0.5f});
  plain(canvas, "card", {30, 30}, {140, 140}, {0.0f, 1.0f, 0.0f, 1.0f});
  // A white card inside a mask that lets only its left half (x < 100) show.
  engine::Node* mask = Element(canvas, "mask", {40, 40}, {60, 120});
  mask->AddComponent<engine::RectMask>();
  plain(mask, "masked", {0, 0}, {120, 120}, {1.0f, 1.0f, 1.0f, 1.0f});

  std::vector<std::uint8_t> rgb;
  {
    test::LeakCheckPause pause;
    window.Backend().Frame(1.0 / 60.0);
    rgb = window.Backend().CaptureRgb();
  }
  auto at = [&](int x, int y) { return test::PixelAt(rgb, 200, 200, x, y); };
  EXPECT_TRUE(Near(at(150, 20), 0, 0, 255)) << "the panel's rim";
  EXPECT_TRUE(Near(at(20, 100), 128, 0, 128)) << "the veil over the panel's rim";
  EXPECT_TRUE(Near(at(180, 100), 0, 0, 255)) << "the rim on the right";
  EXPECT_TRUE(Near(at(35, 100), 0, 255, 0)) << "the card, over the veil";
  EXPECT_TRUE(Near(at(70, 100), 255, 255, 255)) << "the masked card inside its mask";
  EXPECT_TRUE(Near(at(130, 100), 0, 255, 0)) << "the card where the mask cuts the white card away";
}

}  // namespace
