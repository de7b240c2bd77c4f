/*
 * Plays the tutorial overlay from its shipped prefab without a game scene: the tests send the
 * messages a scene would send and check which text, hand pose and wind the overlay answers with.
 * Each Send is followed by a frame, in which the message is delivered and the overlay reacts.
 * Progress is kept in the static GuideWindow::step, which the messages move from 0 to 4, so their
 * order matters. Leaving by either button must store the finished tutorial in the preferences and
 * clear SceneGame::isGuide. The pointing hand is tried separately on a canvas of its own.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "data/GameData.h"
#include "data/PrefKeys.h"
#include "engine/Animator.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/MessageWatch.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameConfig.h"
#include "hud/GuideComponents.h"
#include "hud/GuideWindow.h"
#include "hud/HandAct.h"
#include "platform/PlatformComponents.h"
#include "scene/SceneGame.h"
#include "screens/ScreensComponents.h"
#include "support/TempDir.h"

namespace {

using tallowfen::GuideWindow;
using tallowfen::MsgDefine;

class GuideWindowTest : public ::testing::Test {
 protected:
  // The assets are the built ones, while everything the game writes goes into the test's own
  // temporary folder, so a tutorial finished in one test is not remembered in the next.
  static engine::RuntimeOptions Options(const test::TempDir& dir) {
    engine::RuntimeOptions o;
    o.assetsDir = std::filesystem::path(TALLOWFEN_BINARY_DIR) / "assets";
    o.persistentDir = dir.Path() / "data";
    o.configDir = dir.Path() / "config";
    return o;
  }

  // The components are registered before the prefab that uses them is instantiated. The step and
  // the guide flag are static and outlive a test, so both are set back before the panel exists.
  GuideWindowTest() {
    tallowfen::RegisterPlatformComponents();
    tallowfen::RegisterScreensComponents();
    tallowfen::RegisterGuideComponents();
    GuideWindow::step = 0;
    tallowfen::SceneGame::isGuide = true;
    // The message centre drops what nobody listens to; without this empty listener the watch would
    // not see Msg_GoTo.
    tallowfen::MSGCenter::GetInstance().Register(MsgDefine::Msg_GoTo, this, "watch", [](const std::any&) {});
    engine::Node* ui = engine::Node::Create("UIRoot");
    ui->AddComponent<engine::Canvas>();
    panel = engine::Resources::Instantiate(engine::Resources::Load("prefab/guide/guidePanel"), ui);
    backend.RunFrames(1);
  }

  void Send(const char* name, std::any payload = {}) {
    tallowfen::MSGCenter::GetInstance().RunListener(name, std::move(payload));
    backend.RunFrames(1);
  }
  // A node that does not exist counts as hidden, and so does one whose parent is switched off.
  bool Shown(const char* name) const {
    engine::Node* n = panel->FindDeep(name);
    return n && n->ActiveInHierarchy();
  }
  // Which of the instruction texts is on show ("" for none).
  std::string StepShown() const {
    // Joins the names with a plus sign, so two texts on show at once give "step1+step2" and fail a
    // comparison with either name.
    std::string shown;
    for (const char* s : {"welcome", "step1", "step2", "step3", "step4"})
      if (Shown(s)) shown += shown.empty() ? s : std::string("+") + s;
    return shown;
  }
  engine::Animator* Hand() const { return panel->FindDeep("handAnim")->GetComponent<engine::Animator>(); }
  tallowfen::GameConfig& Round() { return tallowfen::GameConfig::GetInstance(); }

  // The order of these members matters: the runtime's options are built from dir, the backend
  // needs the runtime and the driver needs the backend. They are destroyed in reverse, so the
  // folder outlasts the runtime using it.
  test::TempDir dir;
  engine::Runtime rt{Options(dir)};
  engine::headless::HeadlessBackend backend{rt};
  engine::headless::UiDriver ui{backend};
  engine::headless::MessageWatch watch{rt};
  engine::Node* panel = nullptr;
};

TEST_F(GuideWindowTest, HoldReleaseThenAShotInAWindOfOneAndTheEnd) {
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(StepShown(), "welcome");
  EXPECT_FALSE(Shown("handAnim"));

  Send(MsgDefine::Msg_EnableBlank, true);  // ready for the first shot
  EXPECT_EQ(GuideWindow::step, 1);
  EXPECT_EQ(StepShown(), "step1");
  EXPECT_TRUE(Shown("handAnim"));
  EXPECT_TRUE(Hand()->GetBool("hold"));
  EXPECT_EQ(Hand()->CurrentState(), "hold");

  // Both values differ from what the guide must set, so the checks for wind 0 and direction 1
  // can't pass by chance.
  Round().Wind = 3.5f;
  Round().WindDir = 0;
  Send(MsgDefine::Msg_EnableBlank, false);  // the player starts to draw
  EXPECT_EQ(GuideWindow::step, 2);
  EXPECT_EQ(StepShown(), "step2");
  EXPECT_TRUE(Hand()->GetBool("release"));
  EXPECT_EQ(Round().Wind, 0.0f) << "the first shot flies without wind";
  EXPECT_EQ(Round().WindDir, 1);

  // A draw let go too early and cancelled brings the scene back to ready: step 1 does not return.
  Send(MsgDefine::Msg_EnableBlank, true);
  // The payload true opens step 1 from the welcome text alone; at step 2 it leaves the step as it
  // is.
  EXPECT_EQ(GuideWindow::step, 2);

  Send(MsgDefine::Msg_Shoot);
  EXPECT_EQ(StepShown(), "");
  EXPECT_FALSE(Shown("handAnim"));
  Send(MsgDefine::Msg_HitResult, 7);
  EXPECT_EQ(panel->FindDeep("resultTxt")->GetComponent<engine::Text>()->text, "7");
  EXPECT_TRUE(Shown("resultTxt"));
  // The text needs 1.5 + 1 = 2.5 seconds to go, which leaves 0.2 to spare.
  backend.RunSeconds(2.7);
  EXPECT_FALSE(Shown("resultTxt")) << "shown 1.5 s, then faded over 1 s";

  Round().Wind = 4.0f;  // the scene's own draw for the next shot comes first; the guide's wins
  Send(MsgDefine::Msg_Ready);
  EXPECT_EQ(GuideWindow::step, 3);
  EXPECT_EQ(StepShown(), "step3");
  EXPECT_EQ(Round().Wind, 1.0f);
  EXPECT_EQ(Round().WindDir, 1);
  EXPECT_TRUE(Shown("windAnimObj"));
  EXPECT_EQ(panel->FindDeep("windText")->GetComponent<engine::Text>()->text, "Wind <color=#FFF800FF>1.0</color>");

  Send(MsgDefine::Msg_EnableBlank, true);
  EXPECT_EQ(GuideWindow::step, 3) << "ready again: nothing changes until the draw";
  Send(MsgDefine::Msg_EnableBlank, false);
  EXPECT_EQ(GuideWindow::step, 4);
  EXPECT_EQ(StepShown(), "step4");
  EXPECT_TRUE(Hand()->GetBool("hold"));
  // Gives the wind panel time to finish its move before its resting place is measured.
  backend.RunSeconds(2.0);
  auto* windPanel = panel->FindDeep("windAnimTrans")->GetComponent<engine::RectTransform>();
  // Anchored to the top right corner, so the negative offsets below lead left and down from it.
  EXPECT_EQ(windPanel->AnchorMin(), glm::vec2(1.0f, 1.0f));
  EXPECT_NEAR(windPanel->AnchoredPosition().x, -120.0f, 0.5f);
  EXPECT_NEAR(windPanel->AnchoredPosition().y, -450.0f, 0.5f);

  // The same pair that led from step 2 to step 3 closes the tutorial when it comes at step 4.
  Send(MsgDefine::Msg_Shoot);
  Send(MsgDefine::Msg_Ready);
  EXPECT_TRUE(Shown("end"));
  EXPECT_FALSE(Shown("windAnimObj"));
  EXPECT_FALSE(Shown("handImage"));

  // Drops the messages of the steps so far, so that a Msg_GoTo found below was sent after the end
  // came up.
  watch.Clear();
  backend.RunSeconds(0.5);
  ASSERT_TRUE(ui.Click("start"));
  backend.RunFrames(2);
  // The default of 0 stands for a preference that was not stored, so 1 proves that the button
  // wrote it.
  EXPECT_EQ(rt.Prefs().GetInt(tallowfen::PrefKeys::PlayerGuide, 0), 1);
  EXPECT_FALSE(tallowfen::SceneGame::isGuide);
  // Each Msg_GoTo overwrites the flag, so the last one decides. The cast throws if the payload is
  // not a string, which fails the test as well.
  bool wentToStart = false;
  for (const auto& e : watch.Entries())
    if (e.name == MsgDefine::Msg_GoTo) wentToStart = std::any_cast<std::string>(e.payload) == "start";
  EXPECT_TRUE(wentToStart);
  EXPECT_EQ(ui.Find("start"), nullptr) << "the overlay is gone";
}

// Leaves at step 1, long before the end, and expects the same traces as the finished tutorial: the
// preference stored, the guide flag cleared and the overlay gone.
TEST_F(GuideWindowTest, SkippingAtAnyStepLeavesTheTutorialForGood) {
  Send(MsgDefine::Msg_EnableBlank, true);
  backend.RunSeconds(0.5);
  ASSERT_TRUE(ui.Click("skip"));
  backend.RunFrames(2);
  EXPECT_EQ(rt.Prefs().GetInt(tallowfen::PrefKeys::PlayerGuide, 0), 1);
  EXPECT_FALSE(tallowfen::SceneGame::isGuide);
  EXPECT_EQ(ui.Find("skip"), nullptr);
}

TEST_F(GuideWindowTest, ThePointingHandTapsBetweenItsTwoSpots) {
  engine::Node* ui2 = engine::Node::Create("Layer");
  ui2->AddComponent<engine::Canvas>();
  engine::Node* pointer = engine::Node::Create("Pointer", ui2);
  auto* rect = pointer->AddComponent<engine::RectTransform>();
  pointer->AddComponent<tallowfen::HandAct>();
  // One frame lets the new component start before its movement is timed.
  backend.RunFrames(1);
  backend.RunSeconds(0.3);
  EXPECT_NEAR(rect->AnchoredPosition().x, -387.0f, 3.0f);
  backend.RunSeconds(0.3);
  EXPECT_NEAR(rect->AnchoredPosition().x, -424.0f, 3.0f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 127.0f, 3.0f);
  backend.RunSeconds(0.3);
  EXPECT_NEAR(rect->AnchoredPosition().x, -387.0f, 3.0f) << "and again, without end";
}

}  // namespace
