// The keys a desktop player expects: M mutes at once (and stays so the next start), P pauses.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Input.h"
#include "platform/SoundManager.h"
#include "scenario/ShotRound.h"
#include "support/TempDir.h"

namespace {

using engine::Key;
using tallowfen::SoundManager;

float MusicVolume() { return SoundManager::GetInstance().bgm->Volume(); }

TEST(KeyShortcuts, MMutesAtOnceAndTheNextStartIsMutedToo) {
  test::TempDir data;
  {
    // Both runs use the one data folder, which outlives the inner blocks. It starts empty, so this
    // run begins unmuted, and the run below can only learn of the mute from what this one left
    // there.
    test::ShotRound run(0, 1, std::nullopt, data.Path());
    run.backend.RunFrames(200);
    ASSERT_FALSE(SoundManager::GetInstance().IsMuted());
    EXPECT_GT(MusicVolume(), 0.0f);
    run.backend.PressKey(Key::M);
    run.backend.Step();
    EXPECT_TRUE(SoundManager::GetInstance().IsMuted());
    EXPECT_EQ(MusicVolume(), 0.0f);
    // Muting is kept apart from the effects switch: nothing is audible, yet isEffectOpen still
    // reports true.
    EXPECT_FALSE(SoundManager::GetInstance().EffectsAudible());
    EXPECT_TRUE(SoundManager::GetInstance().isEffectOpen()) << "the switches stay as they were";
  }
  {
    test::ShotRound run(0, 1, std::nullopt, data.Path());
    run.backend.RunFrames(200);
    EXPECT_TRUE(SoundManager::GetInstance().IsMuted());
    EXPECT_EQ(MusicVolume(), 0.0f);
    // The same key also lifts a mute carried over from an earlier start.
    run.backend.PressKey(Key::M);
    run.backend.Step();
    EXPECT_FALSE(SoundManager::GetInstance().IsMuted());
    EXPECT_GT(MusicVolume(), 0.0f);
    EXPECT_TRUE(SoundManager::GetInstance().EffectsAudible());
  }
}

TEST(KeyShortcuts, POrThePadsStartPausesARoundButNotWhileDrawing) {
  test::ShotRound run(1);
  ASSERT_TRUE(run.RunUntilReadyToShoot());
  tallowfen::SceneGame& scene = run.Scene();
  engine::Input& input = run.runtime.GetInput();

  // Space stays down until ReleaseAll, so P arrives in the middle of a draw.
  input.KeyDown(Key::Space);
  run.backend.RunFrames(5);
  run.backend.PressKey(Key::P);
  run.backend.RunFrames(5);
  EXPECT_FALSE(scene.pausePanel) << "the pause button is out of reach while drawing";
  input.ReleaseAll();
  run.backend.RunFrames(5);

  for (Key pause : {Key::P, Key::PadStart}) {
    run.backend.PressKey(pause);
    run.backend.Step();
    ASSERT_TRUE(scene.pausePanel);
    // Kept only to compare addresses: a second panel stored in pausePanel would show up as a
    // different node.
    const engine::Node* panel = scene.pausePanel.Get();
    run.backend.RunSeconds(0.6);
    run.backend.PressKey(pause);  // the pause panel is on top now: no second one
    run.backend.RunSeconds(0.6);
    EXPECT_EQ(scene.pausePanel.Get(), panel);
    // Closing the panel also readies the next pass, since PadStart has to open its own from an
    // unpaused round.
    run.backend.PressKey(Key::Escape);
    run.backend.RunSeconds(0.6);
    EXPECT_FALSE(scene.pausePanel);
  }
}

}  // namespace
