// The showcase played headless: clicks on its button counted, shown and heard, the toggle
// silencing the sound, and the count in the program's summary.

#include "app/ShowcasePanel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace {

class ShowcaseHeadless : public testing::Test {
 protected:
  // Options reads the folder's path while the runtime is being initialised, so dir has to stay
  // declared before runtime. Destruction runs in reverse, which removes the folder after the
  // runtime is gone.
  ShowcaseHeadless() : runtime(Options()), backend(runtime), ui(backend) {}
  engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.assetsDir = TALLOWFEN_BINARY_DIR "/assets";
    o.persistentDir = dir.Path();
    o.screenWidth = 540;
    o.screenHeight = 960;
    return o;
  }
  void SetUp() override {
    ASSERT_NE(tallowfen::app::InstallShowcase(), nullptr);
    // The installed nodes get two frames before the panel is looked up and a test begins.
    backend.RunFrames(2);
    panel = tallowfen::app::ShowcasePanel::Find();
    ASSERT_NE(panel, nullptr);
  }
  std::string Counter() { return ui.Find("ClickCounter")->GetComponent<engine::Text>()->text; }
  // A total over all clips played so far, so silence shows as a number that stays the same, not as
  // zero.
  int Taps() {
    const auto played = backend.Audio().PlayedClips();
    return static_cast<int>(std::count(played.begin(), played.end(), "music/tap"));
  }

  test::TempDir dir;
  engine::Runtime runtime;
  engine::headless::HeadlessBackend backend;
  engine::headless::UiDriver ui;
  tallowfen::app::ShowcasePanel* panel = nullptr;
};

TEST_F(ShowcaseHeadless, ClicksAreCountedShownAndHeardUntilTheSoundIsSwitchedOff) {
  EXPECT_EQ(Counter(), "0 arrows loosed");
  ASSERT_TRUE(ui.Click("ShootButton"));
  backend.RunFrames(2);
  EXPECT_EQ(panel->Clicks(), 1);
  EXPECT_EQ(Counter(), "1 arrow loosed");
  EXPECT_EQ(Taps(), 1);

  // Both clicks after this raise the counter from 1 to 3, while the taps heard stay at 1.
  ASSERT_TRUE(ui.Click("SoundToggle"));  // sound off
  ASSERT_TRUE(ui.Click("ShootButton"));
  ASSERT_TRUE(ui.Click("ShootButton"));
  backend.RunFrames(2);
  EXPECT_EQ(panel->Clicks(), 3);
  EXPECT_EQ(Counter(), "3 arrows loosed");
  EXPECT_EQ(Taps(), 1);  // counted, not heard
}

TEST_F(ShowcaseHeadless, ATapOnTheFieldIsNoClick) {
  // Press and release at one point with a frame between them make a complete tap, so the zero
  // counts come from where it lands and not from an unfinished gesture.
  backend.Press({270, 700});
  backend.RunFrames(1);
  backend.Release({270, 700});
  backend.RunFrames(2);
  EXPECT_EQ(panel->Clicks(), 0);
  EXPECT_EQ(Taps(), 0);
}

}  // namespace
