// The loading screen's bar and percentage follow the loader: resources done plus the share of the
// one in flight, over all of them.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/LoadingManager.h"
#include "screens/LoadingProgress.h"

namespace {

using tallowfen::LoadingManager;
using tallowfen::LoadingProgress;

TEST(LoadingProgress, FollowsTheLoadersPlaceInItsList) {
  engine::Runtime runtime;
  // This has to run before the first GetInstance call below, or the case without a loader is no
  // longer covered.
  EXPECT_EQ(LoadingProgress::Progress(), 0.0f) << "no loader yet";
  LoadingManager& loader = LoadingManager::GetInstance();
  loader.Init();
  EXPECT_EQ(LoadingProgress::Progress(), 0.0f) << "nothing loaded before the first view";

  // The first three values go straight into the loader's fields. The expected result is (index +
  // share) / 8, where the share is 1 for a loaded resource and percent for one in flight: index 3
  // at 0.25 gives 3.25 / 8 = 0.40625, and index -1 counted as loaded gives 0.
  struct Case {
    int index;
    bool loaded;
    float percent;
    float want;
  };
  loader.StartLoad("start");  // 8 resources
  for (const Case c : {Case{-1, true, 1.0f, 0.0f}, Case{0, false, 0.5f, 0.0625f}, Case{0, true, 1.0f, 0.125f},
                       Case{3, false, 0.25f, 0.40625f}, Case{7, true, 1.0f, 1.0f}}) {
    loader.loadIndex = c.index;
    loader.CurResLoaded = c.loaded;
    loader.CurResLoadPercent = c.percent;
    EXPECT_FLOAT_EQ(LoadingProgress::Progress(), c.want) << "resource " << c.index << " at " << c.percent;
  }
  // Sets by hand the state after the last resource: no load running and the requested view already
  // current.
  loader.startLoad = false;
  loader.curView = "start";
  EXPECT_EQ(LoadingProgress::Progress(), 1.0f) << "the pause before the view is built";
}

TEST(LoadingProgress, FillsTheBarAndWritesThePercentage) {
  engine::Runtime runtime;
  LoadingManager& loader = LoadingManager::GetInstance();
  loader.Init();
  loader.StartLoad("start");
  loader.loadIndex = 2;
  loader.CurResLoaded = false;
  loader.CurResLoadPercent = 0.5f;

  engine::Node* panel = engine::Node::Create("loadingPanel");
  engine::Node* bar = engine::Node::Create("bar", panel);
  auto* image = bar->AddComponent<engine::Image>();
  engine::Node* percent = engine::Node::Create("percent", panel);
  auto* text = percent->AddComponent<engine::Text>();
  // The nodes are handed over in the callback, and the results are checked without running a
  // frame, so the component must fill both while it is being added.
  panel->AddComponentConfigured<LoadingProgress>([&](LoadingProgress& p) {
    p.bar = bar;
    p.percent = percent;
  });
  // Two resources done and half of the third make 2.5 / 8 = 0.3125, which is written as a whole
  // percentage.
  EXPECT_FLOAT_EQ(image->fillAmount, 2.5f / 8.0f);
  EXPECT_EQ(text->text, "31%");
}

}  // namespace
