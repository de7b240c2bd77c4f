/*
 * Checks which of its two frames the loading screen shows, depending on whether the host offers a
 * native ad. The fixture installs a recording host and builds the screen from its template, and
 * each test runs once with an offer and once without. The tests step frames, then look at which
 * child node is active and how often PlayNative was called.
 */
#include <gtest/gtest.h>

#include "LayerRecordingHost.h"
#include "screens/LoadingPanel.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Canvas.h"

namespace {

using tallowfen::LoadingPanel;

// The loading screen from the shipped template, on a canvas like the game's UI root.
class LoadingPanelTest : public ::testing::TestWithParam<bool> {
 protected:
  LoadingPanelTest() {
    // The type has to be known before the template is instantiated, or its LoadingPanel entry
    // could not become a component.
    LoadingPanel::RegisterType();
    engine::Node* uiRoot = engine::Node::Create("UIRoot");
    uiRoot->AddComponent<engine::Canvas>();
    screen = engine::Resources::Instantiate(engine::Resources::Load("prefab/ui/loadingPanel"), uiRoot);
  }

  bool Shows(const char* name) const { return screen->Find(name)->ActiveSelf(); }

  // The order of these members matters: the backend is built on the runtime, and Install needs a
  // current Runtime to put the host into.
  engine::Runtime rt;
  engine::headless::HeadlessBackend backend{rt};
  test::LayerRecordingHost& host = test::LayerRecordingHost::Install(GetParam());
  engine::Node* screen = nullptr;
};

TEST_P(LoadingPanelTest, ShowsTheAdvertisementFrameOnlyWhenTheHostHasANativeAd) {
  const bool native = GetParam();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->GetComponent<LoadingPanel>());
  backend.Step();
  EXPECT_EQ(Shows("NativeUI"), native);
  EXPECT_EQ(Shows("NormalUI"), !native);
  EXPECT_EQ(host.Count("PlayNative"), native ? 1 : 0);
}

TEST_P(LoadingPanelTest, ChoosesAgainEachTimeItComesBackWithoutAskingForTheAdAgain) {
  const bool native = GetParam();
  backend.Step();
  host.nativeAble = !native;  // the host's offer changed while the screen was away
  screen->SetActive(false);
  backend.Step();
  screen->SetActive(true);
  backend.Step();
  EXPECT_EQ(Shows("NativeUI"), !native);
  EXPECT_EQ(Shows("NormalUI"), native);
  // The count stays at what the first showing gave. An offer that appears only later brings up the
  // ad frame, yet PlayNative is still not called.
  EXPECT_EQ(host.Count("PlayNative"), native ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(NativeAd, LoadingPanelTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "available" : "none"; });

}  // namespace
