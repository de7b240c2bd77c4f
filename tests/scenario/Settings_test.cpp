// The settings card on the real game, headless: what it changes is stored at once and read back
// at the next start, and damaged stored values are mended with a warning.
#include <gtest/gtest.h>

#include <memory>

#include "core/Settings.h"
#include "engine/Log.h"
#include "engine/headless/UiDriver.h"
#include "menus/ViewStart.h"
#include "platform/SoundManager.h"
#include "targets/ColourSafeMark.h"
#include "screens/KeyFocus.h"
#include "engine/Scene.h"
#include "scenario/ShotRound.h"
#include "support/TempDir.h"

namespace {

using tallowfen::Settings;
using tallowfen::SettingKeys;
using tallowfen::SoundManager;

// A start of the game on `data`, up to the start screen.
struct StartScreen {
  // Brings the game up on the given folder and waits up to 900 frames for the settings button. A
  // constructor returns nothing, so the outcome of the wait goes into ok, which a test must assert
  // before it uses the screen.
  explicit StartScreen(const std::filesystem::path& data) : run(0, 1, std::nullopt, data), ui(run.backend) {
    ok = run.backend.RunUntil([this] { return ui.Find("startPanel/settings") != nullptr; }, 900);
    // The second of running comes before the look for the sign-in, so that a panel opened shortly
    // after the start screen is still found and closed.
    run.backend.RunSeconds(1.0);
    // The first start of a day opens the sign-in over the screen: put it away.
    if (ui.Find("dailyPanel")) {
      run.backend.PressKey(engine::Key::Escape);
      run.backend.RunSeconds(1.0);
    }
  }
  // Opens the card and waits for it to settle.
  bool OpenSettings() {
    // Returns false both when the button cannot be clicked and when no card is up 0.8 seconds
    // after the click.
    if (!ui.Click("startPanel/settings")) return false;
    run.backend.RunSeconds(0.8);
    return ui.Find("settingsPanel") != nullptr;
  }
  // Clicks one control several times, with three frames after each click so that a press is
  // handled before the next. ASSERT_TRUE returns from this helper alone: after a failed click the
  // calling test carries on, already marked as failed.
  void Click(const char* name, int times = 1) {
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(ui.Click(name)) << name;
      run.backend.RunFrames(3);
    }
  }
  // Declared before ui because members are built in this order and ui is constructed from
  // run.backend; in reverse order, ui is destroyed first.
  test::ShotRound run;
  engine::headless::UiDriver ui;
  bool ok = false;
};

TEST(Settings, EverySettingMadeOnTheCardIsStoredAtOnceAndReadBackAtTheNextStart) {
  // Declared outside both blocks so that the second start finds the folder the first one wrote to.
  test::TempDir data;
  {
    // The block ends the first run before the second begins, so two games never hold the same
    // folder at once.
    StartScreen game(data.Path());
    ASSERT_TRUE(game.ok);
    ASSERT_TRUE(game.OpenSettings());
    // A press moves a volume by 10 and a new player starts at 100: three presses leave the music
    // at 70, and ten take the effects to 0.
    game.Click("MusicDown", 3);
    game.Click("EffectsDown", 10);
    EXPECT_FALSE(SoundManager::GetInstance().isEffectOpen()) << "0 is the effects switched off";
    // One step up from 0 stores 10 and also switches the effects back on.
    game.Click("EffectsUp");
    EXPECT_TRUE(SoundManager::GetInstance().isEffectOpen());
    game.Click("ReducedMotion");
    game.Click("ColourSafe");
    game.Click("AimAssist");
    game.Click("Fullscreen");
    // Stored at once: the preferences hold them before the run ends.
    auto& prefs = game.run.runtime.Prefs();
    EXPECT_EQ(prefs.GetInt(SettingKeys::MusicVolume), 70);
    EXPECT_EQ(prefs.GetInt(SettingKeys::EffectVolume), 10);
    EXPECT_EQ(prefs.GetInt(SettingKeys::AimAssist), 1);
    EXPECT_NEAR(SoundManager::GetInstance().bgm->Volume(), 0.7f, 1e-4);
    // The back key puts the card away, and only the card.
    game.run.backend.PressKey(engine::Key::Escape);
    game.run.backend.RunSeconds(0.8);
    EXPECT_EQ(game.ui.Find("settingsPanel"), nullptr);
    // A quit panel here would mean that the same key press had also reached the start screen
    // beneath the card.
    EXPECT_EQ(game.ui.Find("quitPanel"), nullptr);
  }
  {
    StartScreen game(data.Path());
    ASSERT_TRUE(game.ok);
    const Settings& settings = Settings::GetInstance();
    EXPECT_EQ(settings.MusicVolume(), 70);
    EXPECT_EQ(settings.EffectVolume(), 10);
    EXPECT_TRUE(settings.ReducedMotion());
    EXPECT_TRUE(settings.ColourSafe());
    EXPECT_TRUE(settings.AimAssist());
    EXPECT_TRUE(settings.Fullscreen());
    EXPECT_NEAR(SoundManager::GetInstance().bgm->Volume(), 0.7f, 1e-4);
    // Music down to nothing: the start screen's music switch follows.
    ASSERT_TRUE(game.OpenSettings());
    // Seven steps of 10 from the stored 70 reach exactly 0.
    game.Click("MusicDown", 7);
    EXPECT_FALSE(SoundManager::GetInstance().isBGMOpen());
    auto* start = game.ui.Find("startPanel")->GetComponent<tallowfen::ViewStart>();
    ASSERT_TRUE(start && start->Music);
    EXPECT_FALSE(start->Music->IsOn());
  }
}

TEST(Settings, StoredValuesOutOfRangeAreMendedWithAWarning) {
  test::TempDir data;
  {
    StartScreen game(data.Path());
    ASSERT_TRUE(game.ok);
    auto& prefs = game.run.runtime.Prefs();
    // As a hand edit or a damaged file might leave them.
    prefs.SetInt(SettingKeys::MusicVolume, 250);
    // These go straight into the preferences, past the Settings object, and are read as settings
    // by the start that follows.
    prefs.SetInt(SettingKeys::EffectVolume, -5);
    prefs.SetInt(SettingKeys::ReducedMotion, -3);
    prefs.SetInt(SettingKeys::AimAssist, 9);
    prefs.SetInt(SettingKeys::WindowWidth, 20);
    prefs.SetInt(SettingKeys::WindowHeight, 100000);
  }
  // Set up before the game starts, since the warnings are logged while the stored values are read.
  engine::LogCapture log;
  StartScreen game(data.Path());
  ASSERT_TRUE(game.ok);
  const Settings& settings = Settings::GetInstance();
  // A value beyond a limit becomes the nearest limit: 250 gives 100 and -5 gives 0. The switches
  // follow suit, -3 reading as off and 9 as on.
  EXPECT_EQ(settings.MusicVolume(), 100);
  EXPECT_EQ(settings.EffectVolume(), 0);
  EXPECT_FALSE(SoundManager::GetInstance().isEffectOpen()) << "a volume of 0 is the switch off";
  EXPECT_FALSE(settings.ReducedMotion());
  EXPECT_TRUE(settings.AimAssist());
  EXPECT_EQ(settings.WindowWidth(), Settings::kMinWindowSide);
  EXPECT_EQ(settings.WindowHeight(), Settings::kMaxWindowSide);
  // One warning for each of the six values stored above.
  EXPECT_EQ(log.Count("is out of range"), 6);
  EXPECT_TRUE(log.Contains("musicvolume = 250"));
  EXPECT_EQ(game.run.runtime.Prefs().GetInt(SettingKeys::MusicVolume), 100) << "the mended value is kept";
}

TEST(Settings, TheAimAssistSteadiesTheDrawAndMarksTheRound) {
  test::TempDir data;
  float unaided = 0.0f;
  // The unassisted pass must come first, as it supplies the sway that the assisted one is measured
  // against.
  for (bool assist : {false, true}) {
    test::ShotRound run(1, 1, std::nullopt, data.Path());
    Settings::GetInstance().SetAimAssist(assist);
    ASSERT_TRUE(run.RunUntilReadyToShoot());
    // The key is pressed and not released, so the bow is still being drawn when the sway is read.
    // Both passes read it after the same five frames, which keeps the two figures comparable.
    run.runtime.GetInput().KeyDown(engine::Key::Space);
    run.backend.RunFrames(5);
    const float sway = run.Scene().hand->speed;
    EXPECT_EQ(run.Round().AimAssisted, assist);
    if (!assist) unaided = sway;
    else EXPECT_NEAR(sway, unaided * tallowfen::Breath::AssistedSway, 1e-6);
    // Without this, a sway of 0 in both passes would satisfy the ratio check.
    EXPECT_GT(sway, 0.0f);
  }
}

}  // namespace

namespace {

TEST(Settings, ThePausePanelOpensTheCardAndTheBackKeyClosesOnlyTheCard) {
  test::ShotRound run(1);
  engine::headless::UiDriver ui(run.backend);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  run.backend.PressKey(engine::Key::P);
  run.backend.RunSeconds(0.8);
  ASSERT_TRUE(run.Scene().pausePanel);
  ASSERT_TRUE(ui.Click("pausePanel/bg/settings"));
  run.backend.RunSeconds(0.8);
  ASSERT_NE(ui.Find("settingsPanel"), nullptr);
  run.backend.PressKey(engine::Key::Escape);
  run.backend.RunSeconds(0.8);
  EXPECT_EQ(ui.Find("settingsPanel"), nullptr);
  EXPECT_TRUE(run.Scene().pausePanel) << "the round stays paused under the card";
}

}  // namespace

namespace {

TEST(Settings, ColourSafeTargetsCarryShapesOnTheBonusBoxesAndTheHudsColour) {
  test::TempDir data;
  for (bool safe : {false, true}) {
    // Level 5 is a bonus level, the kind with the rack of boxes.
    test::ShotRound run(5, 1, std::nullopt, data.Path());
    Settings::GetInstance().SetColourSafe(safe);
    ASSERT_TRUE(run.RunUntilReadyToShoot());
    run.backend.RunFrames(5);  // the HUD's colour card shows once its message is delivered
    int marks = 0;
    int shown = 0;
    for (engine::Node* root : run.runtime.GetScene().Roots())
      for (auto* mark : root->GetComponentsInChildren<tallowfen::ColourSafeMark>(true)) {
        ++marks;
        // A component with no mark node counts in marks but not in shown, so it fails the
        // colour-safe pass.
        shown += mark->mark && mark->mark->ActiveSelf() ? 1 : 0;
      }
    EXPECT_EQ(marks, 9 + 3) << "nine boxes on the rack and the HUD's three colours";
    EXPECT_EQ(shown, safe ? marks : 0);
  }
}

}  // namespace

namespace {

TEST(Settings, TabAndEnterWorkTheTopmostPanelsButtonsWithAVisibleRing) {
  test::TempDir data;
  StartScreen game(data.Path());
  ASSERT_TRUE(game.ok);
  auto& backend = game.run.backend;
  // Asks again at each call, because the focus moves between the checks.
  auto focused = [] { return tallowfen::KeyFocus::GetInstance().Focused(); };
  EXPECT_EQ(focused(), nullptr) << "no focus until a focus key is pressed";

  // The start screen reads from the top left: the gear comes first.
  backend.PressKey(engine::Key::Tab);
  backend.Step();
  ASSERT_NE(focused(), nullptr);
  EXPECT_EQ(focused()->GetNode()->Name(), "settings");
  EXPECT_NE(focused()->GetNode()->FindDeep(tallowfen::KeyFocus::RingName), nullptr) << "the ring shows where";
  backend.PressKey(engine::Key::Right);
  backend.Step();
  EXPECT_EQ(focused()->GetNode()->Name(), "Sound");
  backend.PressKey(engine::Key::Left);
  backend.Step();
  EXPECT_EQ(focused()->GetNode()->Name(), "settings");
  EXPECT_EQ(game.ui.Find("Sound/keyFocus"), nullptr) << "one ring at a time";
  // Enter presses the focused button, here the gear, so the card opens without a click.
  backend.PressKey(engine::Key::Enter);
  backend.RunSeconds(0.8);
  ASSERT_NE(game.ui.Find("settingsPanel"), nullptr);

  // The card on top takes the focus afresh: its close button, then the music's minus.
  EXPECT_EQ(focused(), nullptr);
  backend.PressKey(engine::Key::Tab);
  backend.Step();
  EXPECT_EQ(focused()->GetNode()->Name(), "close");
  backend.PressKey(engine::Key::PadDown);
  backend.Step();
  EXPECT_EQ(focused()->GetNode()->Name(), "MusicDown");
  backend.PressKey(engine::Key::PadA);
  backend.Step();
  // One press of the focused minus: 100 less 10.
  EXPECT_EQ(Settings::GetInstance().MusicVolume(), 90);
}

}  // namespace
