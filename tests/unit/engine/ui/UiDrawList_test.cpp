/*
 * Builds small canvases and checks the flat list of items that BuildUiDrawList makes from them:
 * order, pixel rectangles, look, clipping and tint. The fixture uses a 540 × 960 screen, half the
 * size the elements are laid out for, so a missing scale step shows up as a doubled number. Each
 * test sets up its elements first and then takes a list. Later changes to the elements need a new
 * list to be seen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "unit/engine/ui/UiFixture.h"

namespace {

using engine::Node;
using engine::UiDrawKind;

class UiDrawListTest : public test::UiTest {
 protected:
  UiDrawListTest() : test::UiTest(540, 960) {}

  // Returns the first item with that node name, or null when there is none. The pointer leads into
  // the list, so the list must outlive it and stay unmodified.
  const engine::UiDrawItem* ItemOf(const engine::UiDrawList& list, const std::string& name) const {
    auto it = std::find_if(list.items.begin(), list.items.end(), [&](const auto& i) { return i.nodeName == name; });
    return it == list.items.end() ? nullptr : &*it;
  }
};

TEST_F(UiDrawListTest, ItemsComeInDrawOrderInScreenPixelsWithTheirLook) {
  auto* bg = AddImage(canvasNode, "bg", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  bg->color = engine::ColorFromBytes(20, 30, 40);
  auto* ring = AddImage(canvasNode, "ring", {0, 0}, {100, 200}, {200, 200}, {0, 0});
  ring->sprite = "ui/ring";
  ring->type = engine::ImageType::Filled;
  ring->SetFillAmount(0.25f);
  Node* label = Node::Create("label", canvasNode);
  auto* text = label->AddComponent<engine::Text>();
  // The colour tag splits this into three runs: "Score ", "57" and "/120".
  text->text = "Score <color=#FF0000FF>57</color>/120";
  text->fontSize = 60;
  text->alignment = engine::TextAnchor::UpperLeft;

  const auto list = engine::BuildUiDrawList();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.screenSize, glm::ivec2(540, 960));
  EXPECT_EQ(list.items[0].nodeName, "bg");
  EXPECT_EQ(list.items[1].nodeName, "ring");
  EXPECT_EQ(list.items[2].nodeName, "label");

  // 1080 × 1920 canvas units at half scale fill the whole screen.
  test::ExpectRectNear(list.items[0].rect, 0, 0, 540, 960);
  const auto& r = list.items[1];
  test::ExpectRectNear(r.rect, 50, 100, 100, 100);  // half scale: 540 / 1080
  EXPECT_EQ(r.sprite, "ui/ring");
  EXPECT_EQ(r.imageType, engine::ImageType::Filled);
  EXPECT_FLOAT_EQ(r.fillAmount, 0.25f);

  const auto& t = list.items[2];
  EXPECT_EQ(t.kind, UiDrawKind::Text);
  // Font sizes scale with the canvas as rectangles do: 60 × 0.5 = 30.
  EXPECT_FLOAT_EQ(t.fontSize, 30.0f);
  EXPECT_EQ(t.alignment, engine::TextAnchor::UpperLeft);
  ASSERT_EQ(t.runs.size(), 3u);
  EXPECT_EQ(t.runs[1].text, "57");
  EXPECT_EQ(t.runs[1].color, engine::Color(1, 0, 0, 1));

  // Asking for a bigger target stretches the same layout.
  const auto big = engine::BuildUiDrawList(glm::ivec2(1080, 1920));
  test::ExpectRectNear(big.items[1].rect, 100, 200, 200, 200);
  EXPECT_FLOAT_EQ(big.items[2].fontSize, 60.0f);
}

TEST_F(UiDrawListTest, HiddenTransparentAndScrolledAwayElementsAreLeftOut) {
  // Each of these elements is left out for a different reason: an inactive node, zero alpha, zero
  // width through scale, and, further down, a place wholly outside the mask.
  auto* hidden = AddImage(canvasNode, "hidden", {0.5f, 0.5f}, {0, 0}, {10, 10});
  hidden->GetNode()->SetActive(false);
  AddImage(canvasNode, "faded", {0.5f, 0.5f}, {0, 0}, {10, 10})->color.a = 0.0f;
  AddImage(canvasNode, "empty", {0.5f, 0.5f}, {0, 0}, {10, 10})->GetNode()->SetLocalScale({0, 1, 1});
  auto* view = AddImage(canvasNode, "view", {0.5f, 0.5f}, {0, 0}, {200, 200});
  view->GetNode()->AddComponent<engine::RectMask>();
  // In pixels the mask spans x 220 to 320. This image spans 245 to 345, so it is partly visible
  // and stays in the list; the next one starts at 445 and is dropped.
  AddImage(view->GetNode(), "inView", {0.5f, 0.5f}, {50, 0}, {200, 200});
  AddImage(view->GetNode(), "outOfView", {0.5f, 0.5f}, {400, 0}, {100, 100});

  const auto list = engine::BuildUiDrawList();
  for (const char* gone : {"hidden", "faded", "empty", "outOfView"}) EXPECT_EQ(ItemOf(list, gone), nullptr) << gone;
  const auto* inView = ItemOf(list, "inView");
  ASSERT_NE(inView, nullptr);
  EXPECT_TRUE(inView->clipped);
  // The clip is the mask's own rectangle, not its overlap with the image, which would be only 75
  // px wide.
  test::ExpectRectNear(inView->clip, 270 - 50, 480 - 50, 100, 100);
}

TEST_F(UiDrawListTest, AButtonTintsItsImageByState) {
  auto* button = AddButton(canvasNode, "buy", {0, 0}, {100, 100});
  auto* image = button->GetComponent<engine::Image>();
  image->color = engine::Color(1, 0.5f, 1, 1);
  button->SetInteractable(false);
  // Kept in a named variable because the item pointer below leads into it; a temporary list would
  // leave that pointer dangling.
  const auto disabled = engine::BuildUiDrawList();
  const auto* item = ItemOf(disabled, "buy");
  ASSERT_NE(item, nullptr);
  // The tint multiplies the image's colour. Green starts at 0.5 so that a tint replacing the
  // colour would fail here.
  EXPECT_NEAR(item->color.g, 0.5f * button->disabledColor.g, 1e-6f);
  EXPECT_NEAR(item->color.a, button->disabledColor.a, 1e-6f);
  button->SetInteractable(true);
  const auto enabled = engine::BuildUiDrawList();
  ASSERT_NE(ItemOf(enabled, "buy"), nullptr);
  // An exact match, so the tint of an idle, enabled button must be plain white.
  EXPECT_EQ(ItemOf(enabled, "buy")->color, image->color);
}

TEST_F(UiDrawListTest, CanvasesDrawBySortingOrder) {
  Node* topNode = Node::Create("Top");
  auto* top = topNode->AddComponent<engine::Canvas>();
  top->sortingOrder = 10;
  AddImage(topNode, "popup", {0.5f, 0.5f}, {0, 0}, {10, 10});
  // Added after the popup, yet drawn before it: the canvas order outranks the order of creation.
  AddImage(canvasNode, "hud", {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto list = engine::BuildUiDrawList();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[1].nodeName, "popup");
  // The fixture's canvas keeps its default order, which lies between -1 and 10, so this moves the
  // popup from last to first.
  top->sortingOrder = -1;
  list = engine::BuildUiDrawList();
  EXPECT_EQ(list.items[0].nodeName, "popup");
}

}  // namespace
