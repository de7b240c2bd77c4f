// The three prompts' card: it drops in from above after a pause, overshoots a little as it
// lands, leaves upwards before the panel goes, and the panel sits on the back-key stack for as
// long as it lives.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MenusFixture.h"
#include "engine/Log.h"
#include "menus/SlidePanel.h"

namespace {

using tallowfen::SlidePanel;

class SlidePanelTest : public test::MenusFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SlidePanelTest, DropsInAfterAPauseAndLeavesBeforeItGoes) {
  engine::LogCapture log;
  engine::Node* node = Open(GetParam());
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  auto* panel = node->GetComponent<SlidePanel>();
  ASSERT_NE(panel, nullptr);
  engine::Handle<engine::Node> alive(node);
  auto& stack = tallowfen::LayerOderManager::GetInstance();
  EXPECT_EQ(stack.Panels(), std::vector<tallowfen::LayerOderInterface*>{panel}) << "on the stack from creation";

  // Lifted out of sight at once, and held there for the pause.
  EXPECT_FLOAT_EQ(CardY(node), 1800.0f);
  const int pauseFrames = static_cast<int>(0.3 / kDt) - 1;
  backend.RunFrames(pauseFrames);
  EXPECT_FLOAT_EQ(CardY(node), 1800.0f);

  // Then down to its place within 0.3 s, passing it on the way (out-back).
  float lowest = CardY(node);
  for (int i = 0; i < static_cast<int>(0.3 / kDt) + 2; ++i) {
    backend.Step();
    lowest = std::min(lowest, CardY(node));
  }
  EXPECT_FLOAT_EQ(CardY(node), 100.0f);
  // Out-back passes the end by about a tenth of the way (1700 units).
  EXPECT_LT(lowest, 100.0f - 0.08f * 1700.0f);
  EXPECT_GT(lowest, 100.0f - 0.12f * 1700.0f);

  // Out: up to 1800 over 0.3 s, the panel gone right after.
  panel->OnBack();
  backend.RunFrames(static_cast<int>(0.3 / kDt) - 2);
  ASSERT_TRUE(alive);
  EXPECT_GT(CardY(node), 1500.0f);
  EXPECT_LT(CardY(node), 1800.0f);
  backend.RunFrames(3);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(stack.Panels().empty());
}

TEST_P(SlidePanelTest, ClosedBeforeItHasLandedItOnlyGoesUp) {
  // Closed in the pause before the drop, and on the way down.
  for (const double closeAt : {0.15, 0.4}) {
    SCOPED_TRACE(closeAt);
    engine::Node* node = Open(GetParam());
    engine::Handle<engine::Node> alive(node);
    backend.RunSeconds(closeAt);
    node->GetComponent<SlidePanel>()->OnBack();
    float previous = CardY(node);
    bool rising = true;
    for (int i = 0; i < static_cast<int>(0.3 / kDt) - 2; ++i) {
      backend.Step();
      rising = rising && CardY(node) >= previous;
      previous = CardY(node);
    }
    EXPECT_TRUE(rising) << "the drop-in no longer pulls the card down";
    EXPECT_GT(previous, 1700.0f);
    backend.RunFrames(3);
    EXPECT_FALSE(alive);
  }
}

TEST_P(SlidePanelTest, RemovedWithItsViewMidFlightItEndsQuietly) {
  engine::Node* node = Open(GetParam());
  backend.RunSeconds(0.7);
  node->GetComponent<SlidePanel>()->OnBack();
  backend.RunFrames(5);
  watch.Clear();
  engine::Destroy(uiRoot);
  backend.RunSeconds(0.5);
  EXPECT_TRUE(Delivered().empty()) << "the end step of a panel already gone does not run";
  EXPECT_TRUE(tallowfen::LayerOderManager::GetInstance().Panels().empty());
}

INSTANTIATE_TEST_SUITE_P(Prompts, SlidePanelTest,
                         ::testing::Values("prefab/ui/buySurePanel", "prefab/ui/bowRangePanel",
                                           "prefab/ui/coinNotEnoughPanel"),
                         [](const auto& info) {
                           const std::string path = info.param;
                           return path.substr(path.rfind('/') + 1);
                         });

}  // namespace
