// The item dots: exactly the dot of the shown item is lit, whatever was lit before.

#include <gtest/gtest.h>

#include "MenusFixture.h"
#include "engine/Node.h"
#include "engine/ui/Toggle.h"
#include "menus/ShopToggleGroup.h"

namespace {

class ShopToggleGroupTest : public test::MenusFixture {};

TEST_F(ShopToggleGroupTest, LightsOnlyTheDotOfTheShownItem) {
  auto* group = engine::Node::Create("tgroup", uiRoot)->AddComponent<tallowfen::ShopToggleGroup>();
  std::vector<engine::Toggle*> dots;
  for (int i = 0; i < 4; ++i) {
    engine::Node* dot = engine::Node::Create("dot", group->GetNode());
    EnsureRectTransform(dot);
    dots.push_back(dot->AddComponent<engine::Toggle>());
    group->toggles.push_back(dots.back());
  }
  // Two dots are lit to begin with, so refreshing has to put out old ones as well as light the new
  // one.
  dots[0]->SetIsOn(true, false);
  dots[2]->SetIsOn(true, false);
  // Items count from 1 and dots from 0: item 4 lights dots[3]. The order covers the first, the
  // last and a middle item, moving both ways.
  for (int index : {1, 4, 2}) {
    group->RefreshToggle(index);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dots[i]->IsOn(), i + 1 == index) << "item " << index << ", dot " << i + 1;
  }
}

}  // namespace
