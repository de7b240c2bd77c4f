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

using test::Near;
using test::PlainElement;
using test::UiElement;

TEST(UiHiddenQuads, WhatACardCoversIsGoneButEveryVisiblePixelStays) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  engine::Node* canvas = test::PixelCanvas({200.0f, 200.0f});
  PlainElement(canvas, "panel", {10, 10}, {180, 180}, {0.0f, 0.0f, 1.0f, 1.0f});
  PlainElement(canvas, "veil", {0, 0}, {100, 200}, {1.0f, 0.0f, 0.0f, 0.5f});
  PlainElement(canvas, "card", {30, 30}, {140, 140}, {0.0f, 1.0f, 0.0f, 1.0f});
  // A white card inside a mask that lets only its left half (x < 100) show.
  engine::Node* mask = UiElement(canvas, "mask", {40, 40}, {60, 120});
  mask->AddComponent<engine::RectMask>();
  PlainElement(mask, "masked", {0, 0}, {120, 120}, {1.0f, 1.0f, 1.0f, 1.0f});

  const std::vector<std::uint8_t> rgb = window.FrameAndCapture();
  auto at = [&](int x, int y) { return test::PixelAt(rgb, 200, 200, x, y); };
  EXPECT_TRUE(Near(at(150, 20), 0, 0, 255)) << "the panel's rim";
  EXPECT_TRUE(Near(at(20, 100), 128, 0, 128)) << "the veil over the panel's rim";
  EXPECT_TRUE(Near(at(180, 100), 0, 0, 255)) << "the rim on the right";
  EXPECT_TRUE(Near(at(35, 100), 0, 255, 0)) << "the card, over the veil";
  EXPECT_TRUE(Near(at(70, 100), 255, 255, 255)) << "the masked card inside its mask";
  EXPECT_TRUE(Near(at(130, 100), 0, 255, 0)) << "the card where the mask cuts the white card away";
}

}  // namespace
