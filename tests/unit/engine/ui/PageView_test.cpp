/*
 * Drives a four-page PageView through direct calls and simulated drags, and checks page positions,
 * the current page and its notifications. The fixture builds the pages first, then adds the view,
 * and records page changes and button clicks in two vectors. Tests advance the headless backend to
 * let a glide run, then compare screen centres with 540, the middle of the 1080 px wide screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/PageView.h"
#include "unit/engine/ui/UiFixture.h"

namespace {

using engine::Node;
using engine::PageView;

// Four chapter pages in a viewport 800 wide, each page with a button.
class PageViewTest : public test::UiTest {
 protected:
  PageViewTest() {
    auto* viewport = AddImage(canvasNode, "pageView", {0.5f, 0.5f}, {0, 0}, {800, 600});
    Node* content = Node::Create("Content", viewport->GetNode());
    for (int i = 0; i < 4; ++i) {
      auto* page = AddImage(content, "page" + std::to_string(i), {0, 0.5f}, {0, 0}, {10, 10});
      auto* b = AddButton(page->GetNode(), "map" + std::to_string(i), {0, 0}, {300, 300});
      b->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    view = viewport->GetNode()->AddComponent<PageView>();
    view->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
  }

  // Looks the page up by name and uses the result unchecked, so i must be 0 to 3.
  float PageX(int i) {
    Node* page = runtime.GetScene().Find("page" + std::to_string(i));
    return page->GetComponent<engine::RectTransform>()->ScreenCenter().x;
  }

  PageView* view;
  std::vector<int> changes;
  std::vector<int> clicked;
  engine::headless::UiDriver ui{backend};
};

TEST_F(PageViewTest, PagesSitSideBySideAndScrollingGlidesToThePage) {
  EXPECT_EQ(view->PageCount(), 4);
  EXPECT_EQ(view->CurrentPage(), 0);
  EXPECT_NEAR(PageX(0), 540, 1e-2f);
  EXPECT_NEAR(PageX(1), 540 + 800, 1e-2f);

  // The current page and its notification change at once; only the picture glides. That is why
  // both are checked before the first Step.
  view->ScrollToPage(2);
  EXPECT_EQ(view->CurrentPage(), 2);
  EXPECT_EQ(changes, std::vector<int>{2});
  backend.Step();
  EXPECT_TRUE(view->IsScrolling());
  EXPECT_GT(PageX(2), 540 + 1);  // on its way
  backend.RunSeconds(0.3);
  EXPECT_FALSE(view->IsScrolling());
  EXPECT_NEAR(PageX(2), 540, 1e-2f);

  // Without the glide the page is in place immediately, so no frame is run before its position is
  // read.
  view->ScrollToPage(9, false);  // clamped to the last page
  EXPECT_EQ(view->CurrentPage(), 3);
  EXPECT_NEAR(PageX(3), 540, 1e-2f);
  view->ScrollToPage(3);
  EXPECT_EQ(changes, (std::vector<int>{2, 3})) << "no notification without a change";
}

TEST_F(PageViewTest, ASwipeTurnsOnePageAndPressesNoButton) {
  ui.Drag({700, 960}, {450, 960}, 8);  // a quarter page to the left, starting on page 0's button
  backend.RunSeconds(0.3);
  EXPECT_EQ(view->CurrentPage(), 1);
  EXPECT_TRUE(clicked.empty());
  EXPECT_NEAR(PageX(1), 540, 1e-2f);

  // 20 px of an 800 px page leaves the page as it was, while the 250 px drag above turned it.
  ui.Drag({540, 960}, {560, 960}, 4);  // too short to turn back
  backend.RunSeconds(0.3);
  EXPECT_EQ(view->CurrentPage(), 1);

  ui.Drag({400, 960}, {1000, 960}, 8);  // far to the right: back to the first page, not past it
  backend.RunSeconds(0.3);
  EXPECT_EQ(view->CurrentPage(), 0);
  // The short drag added no entry, and the 600 px one moved a single page.
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));

  ASSERT_TRUE(ui.Click("map0"));
  // Exactly one click in total, so the two later drags, which began on page 1's button, did not
  // click it either.
  EXPECT_EQ(clicked, std::vector<int>{0});
  EXPECT_FALSE(ui.Click("map2")) << "a page out of view is clipped away";
}

}  // namespace
