// The close-up of a shot drawn for real, offscreen: a bull's-eye (a perfect-aim charge) is always
// shown by the camera that waits beside the flight path and watches the arrow come in slow motion.
// Every sampled frame of it must show the arrow: the frame drawn with the arrow and again without
// it differ where the arrow is.

#include <gtest/gtest.h>

#include <cstdlib>

#include "unit/engine/sdl/SdlTestSupport.h"
#include "camera/FollowTarget.h"
#include "data/UserData.h"
#include "engine/Input.h"
#include "engine/MeshRenderer.h"
#include "engine/sdl/PngWriter.h"
#include "game/GameInstall.h"
#include "scene/Arrow.h"
#include "scene/Breath.h"
#include "scene/SceneGame.h"

namespace {

// Pixels that differ clearly between two pictures of the same size.
int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
    n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 45;
  return n;
}

// The arrow's own meshes, without its trail.
std::vector<engine::MeshRenderer*> ArrowMeshes(tallowfen::Arrow& arrow) {
  std::vector<engine::MeshRenderer*> out;
  engine::Node* trail = arrow.eff.Get();
  for (auto* r : arrow.GetNode()->GetComponentsInChildren<engine::MeshRenderer>(false))
    if (r->Enabled() && !(trail && r->GetNode()->IsChildOf(trail))) out.push_back(r);
  return out;
}

TEST(CloseUpRender, TheArrowIsOnScreenInEveryFrameOfTheCloseUp) {
  test::OffscreenWindow window;
  if (!window.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context offscreen: " << window.WhyNot();
  // Every frame here is drawn and captured: the driver's allocations meanwhile are its own.
  test::LeakCheckPause driverAllocations;
  tallowfen::GameStartOptions start;
  start.level = 1;
  tallowfen::InstallGame(start);
  auto readyToShoot = [] {
    auto* s = tallowfen::SceneGame::Current();
    return s && s->isInitedGame && s->ruchang && s->canOp && s->hand && s->hand->GetNode()->ActiveInHierarchy();
  };
  for (int i = 0; i < 2000 && !readyToShoot(); ++i) window.Backend().Frame(1.0 / 60.0);
  ASSERT_TRUE(readyToShoot());
  tallowfen::UserData::GetInstance().AddMiaozhun();

  engine::Input& input = window.Runtime().GetInput();
  const glm::vec2 at(270.0f, 480.0f);
  input.PointerDown(0, at);
  for (int i = 0; i < 60; ++i) {
    window.Backend().Frame(1.0 / 60.0);
    input.PointerMove(0, at + glm::vec2(static_cast<float>(i % 2), 0.0f));
  }
  input.PointerUp(0, at);

  tallowfen::SceneGame& scene = *tallowfen::SceneGame::Current();
  auto* camera = scene.ShootCamera->GetComponent<tallowfen::FollowTarget>();
  ASSERT_NE(camera, nullptr);
  int sampled = 0;
  bool sawCloseUp = false;
  for (int frame = 0; frame < 600; ++frame) {
    window.Backend().Frame(1.0 / 60.0);
    const bool closeUp = camera->GetMode() == 2 && camera->look;
    if (sawCloseUp && !closeUp) break;
    if (!closeUp) continue;
    sawCloseUp = true;
    if (frame % 5 != 0) continue;
    tallowfen::Arrow* arrow = nullptr;
    for (auto& h : scene.arrows)
      if (engine::Node* n = h.Get())
        if (auto* a = n->GetComponent<tallowfen::Arrow>(); a && a->shoot) arrow = a;
    ASSERT_NE(arrow, nullptr) << "frame " << frame;
    const std::vector<std::uint8_t> with = window.Backend().CaptureRgb();
    const auto meshes = ArrowMeshes(*arrow);
    for (auto* r : meshes) r->SetEnabled(false);
    const std::vector<std::uint8_t> without = window.Backend().CaptureRgb();
    for (auto* r : meshes) r->SetEnabled(true);
    const int pixels = Differing(with, without);
    if (pixels < 40)
      window.Runtime().GetFiles().WriteAtomic(TALLOWFEN_BINARY_DIR "/closeup_lost_arrow.png",
                                              engine::sdl::EncodePng(540, 960, with));
    ASSERT_GE(pixels, 40) << "the arrow is lost at frame " << frame << " of the close-up (the frame is kept as "
                          << TALLOWFEN_BINARY_DIR "/closeup_lost_arrow.png)";
    ++sampled;
  }
  EXPECT_TRUE(sawCloseUp) << "a bull's-eye is shown in close-up";
  // 0.4 down to 0.005 and back to 0.9: about 3.2 s of real time.
  EXPECT_GT(sampled, 30);
}

}  // namespace
