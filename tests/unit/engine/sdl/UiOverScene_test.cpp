// The UI over the scene, drawn for real offscreen: what an opaque card covers is not drawn under
// it, and that must never show: a translucent panel still shows the scene through it, a card
// cut by its mask hides only the part inside the mask, and whatever no card covers is the scene.

#include <gtest/gtest.h>

#include "unit/engine/sdl/SdlTestSupport.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace {

using test::PixelAt;
using test::Rgb;

using test::Near;
using test::PlainElement;
using test::UiElement;

TEST(UiOverScene, OpaqueCardsHideTheSceneWhileTranslucentAndMaskedPartsShowIt) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  // A red wall right in front of the camera, filling the view.
  engine::Node::Create("Camera")->AddComponent<engine::Camera>();
  engine::Node* wall = engine::Node::Create("Wall");
  wall->SetLocalPosition({0.0f, 0.0f, 2.0f});
  wall->SetLocalScale({20.0f, 20.0f, 0.1f});
  auto* mesh = wall->AddComponent<engine::MeshRenderer>();
  mesh->material.color = {1.0f, 0.0f, 0.0f, 1.0f};
  mesh->material.shader = engine::Material::kUnlit;

  engine::Node* canvas = test::PixelCanvas({200.0f, 200.0f});
  // Left third: an opaque blue card.
  PlainElement(canvas, "card", {0, 0}, {60, 200}, {0.0f, 0.0f, 1.0f, 1.0f});
  // Middle: half-transparent white.
  PlainElement(canvas, "veil", {70, 0}, {60, 200}, {1.0f, 1.0f, 1.0f, 0.5f});
  // Right: an opaque green card of which its mask lets only the lower half show.
  engine::Node* mask = UiElement(canvas, "mask", {140, 0}, {60, 100});
  mask->AddComponent<engine::RectMask>();
  PlainElement(mask, "cut", {0, 0}, {60, 200}, {0.0f, 1.0f, 0.0f, 1.0f});

  const std::vector<std::uint8_t> rgb = window.FrameAndCapture();
  auto at = [&](int x, int y) { return PixelAt(rgb, 200, 200, x, y); };
  EXPECT_TRUE(Near(at(30, 100), 0, 0, 255)) << "the opaque card";
  const Rgb through = at(100, 100);
  EXPECT_TRUE(Near(through, 255, 128, 128, 4)) << "the wall through the veil: " << through.r << " " << through.g << " "
                                               << through.b;
  EXPECT_TRUE(Near(at(170, 50), 0, 255, 0)) << "the card inside its mask";
  EXPECT_TRUE(Near(at(170, 150), 255, 0, 0)) << "the wall above the mask, where the card is cut away";
  EXPECT_TRUE(Near(at(65, 100), 255, 0, 0)) << "the wall between the cards";
}

// Quads of one kind are drawn together where that changes no pixel: a quad over one of another
// kind stays over it, however many quads of its own kind come before.
TEST(UiOverScene, QuadsStackInTheirOrderWhereTheyOverlap) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  engine::Node* canvas = test::PixelCanvas({200.0f, 200.0f});
  PlainElement(canvas, "low", {10, 10}, {80, 80}, {1.0f, 0.0f, 0.0f, 0.6f});
  auto* rounded = UiElement(canvas, "card", {50, 50}, {100, 100})->AddComponent<engine::Image>();
  rounded->sprite = "builtin/rounded";
  rounded->color = {0.0f, 0.0f, 1.0f, 0.8f};
  PlainElement(canvas, "high", {120, 120}, {60, 60}, {0.0f, 1.0f, 0.0f, 0.7f});
  PlainElement(canvas, "aside", {150, 10}, {40, 40}, {1.0f, 1.0f, 0.0f, 1.0f});

  const std::vector<std::uint8_t> rgb = window.FrameAndCapture();
  auto at = [&](int x, int y) { return PixelAt(rgb, 200, 200, x, y); };
  const Rgb cardOverLow = at(70, 70), highOverCard = at(130, 130), aside = at(170, 30);
  EXPECT_GT(cardOverLow.b, cardOverLow.r) << "the card lies over the red square";
  EXPECT_GT(highOverCard.g, highOverCard.b) << "the green square lies over the card";
  EXPECT_TRUE(Near(aside, 255, 255, 0));
}

// Quads that share even part of a pixel column keep their order across kinds: a translucent
// square over the opaque one it overlaps by half a pixel stays over it, though a square of its
// own kind was drawn before both.
TEST(UiOverScene, QuadsOverlappingByAFractionOfAPixelKeepTheirOrder) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  engine::Node* canvas = test::PixelCanvas({200.0f, 200.0f});
  PlainElement(canvas, "first", {10, 10}, {20, 40}, {1.0f, 0.0f, 0.0f, 0.6f});
  PlainElement(canvas, "opaque", {49.25f, 10}, {50, 40}, {0.0f, 0.0f, 1.0f, 1.0f});
  PlainElement(canvas, "over", {35, 20}, {14.75f, 20}, {0.0f, 1.0f, 0.0f, 0.7f});

  const std::vector<std::uint8_t> rgb = window.FrameAndCapture();
  const Rgb shared = PixelAt(rgb, 200, 200, 49, 30);
  EXPECT_GT(shared.g, 150) << "the green square over the blue one in the column they share";
  EXPECT_GT(shared.b, 40) << "with the blue one under it";
  EXPECT_TRUE(Near(PixelAt(rgb, 200, 200, 60, 30), 0, 0, 255));
}

// The edge bands and the middle of an opaque rounded card meet without sharing a pixel, so the
// cards on a panel draw with the panel's plain colour and one draw for all their edges.
TEST(UiOverScene, RoundedCardsOnAPanelShareTheirDraws) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  engine::Node* canvas = test::PixelCanvas({200.0f, 200.0f});
  PlainElement(canvas, "panel", {0, 0}, {200, 200}, {0.2f, 0.2f, 0.2f, 1.0f});
  for (int i = 0; i < 4; ++i) {
    auto* card = UiElement(canvas, "card", {10.0f + 47.0f * static_cast<float>(i), 80}, {40, 40})->AddComponent<engine::Image>();
    card->sprite = "builtin/rounded";
    card->color = {1.0f, 1.0f, 0.0f, 1.0f};
  }

  const std::vector<std::uint8_t> rgb = window.FrameAndCapture();
  EXPECT_EQ(window.Backend().LastFrame().uiDraws, 2);
  EXPECT_TRUE(Near(PixelAt(rgb, 200, 200, 30, 100), 255, 255, 0)) << "a card's middle";
  EXPECT_TRUE(Near(PixelAt(rgb, 200, 200, 30, 81), 255, 255, 0)) << "its edge band";
  EXPECT_TRUE(Near(PixelAt(rgb, 200, 200, 53, 100), 51, 51, 51)) << "the panel between two cards";
  EXPECT_TRUE(Near(PixelAt(rgb, 200, 200, 10, 80), 51, 51, 51, 40)) << "a rounded corner shows the panel";
}

// At a render scale the scene is drawn at fewer pixels and stretched over the whole window, while
// the UI keeps the window's own: a card's edge falls on the same pixel as at full scale.
TEST(UiOverScene, AtHalfTheRenderScaleTheSceneFillsTheWindowAndTheUiKeepsItsEdges) {
  test::OffscreenWindow window(200, 200);
  REQUIRE_OFFSCREEN_WINDOW(window);
  engine::Node::Create("Camera")->AddComponent<engine::Camera>();
  auto unlit = [](const char* name, glm::vec3 at, glm::vec3 scale, engine::Color c) {
    engine::Node* n = engine::Node::Create(name);
    n->SetLocalPosition(at);
    n->SetLocalScale(scale);
    auto* mesh = n->AddComponent<engine::MeshRenderer>();
    mesh->material.color = c;
    mesh->material.shader = engine::Material::kUnlit;
    return n;
  };
  unlit("Wall", {0.0f, 0.0f, 2.0f}, {20.0f, 20.0f, 0.1f}, {1.0f, 0.0f, 0.0f, 1.0f});
  engine::Node* box = unlit("Box", {0.3f, 0.3f, 1.9f}, {0.2f, 0.2f, 0.1f}, {0.0f, 1.0f, 0.0f, 1.0f});
  engine::Node* canvas = test::PixelCanvas({200.0f, 200.0f});
  PlainElement(canvas, "card", {0, 0}, {61, 200}, {0.0f, 0.0f, 1.0f, 1.0f});

  auto picture = [&](float scale) {
    window.Backend().SetRenderScale(scale);
    return window.FrameAndCapture();
  };
  // Half first: nothing drawn at full scale before it can stand in for what it leaves out.
  const std::vector<std::uint8_t> half = picture(0.5f), full = picture(1.0f);
  const glm::vec3 boxAt = engine::Camera::Main()->WorldToScreenPoint(box->Position(), glm::vec2(200.0f));
  for (const auto* rgb : {&full, &half}) {
    SCOPED_TRACE(rgb == &full ? "full scale" : "half scale");
    auto at = [&](int x, int y) { return PixelAt(*rgb, 200, 200, x, y); };
    EXPECT_TRUE(Near(at(60, 100), 0, 0, 255)) << "the card's last column";
    EXPECT_TRUE(Near(at(61, 100), 255, 0, 0)) << "the wall right beside it";
    EXPECT_TRUE(Near(at(197, 197), 255, 0, 0)) << "the wall up to the window's far corner";
    EXPECT_TRUE(Near(at(197, 2), 255, 0, 0));
    EXPECT_TRUE(Near(at(static_cast<int>(boxAt.x), static_cast<int>(boxAt.y)), 0, 255, 0)) << "the box where it stands";
  }
}

}  // namespace
