#pragma once
// A whole frame: the scene's cameras, then the UI on top. Also reads the picture back (the
// screenshot flag and the render tests).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/UiRenderer.h"

namespace engine::sdl {

struct FrameStats {
  int meshes = 0;
  int uiItems = 0;
  // The picture was the same as the one on screen, so it was neither drawn nor presented again.
  bool still = false;
};

// Everything a frame draws, as plain values: equal plans make the same picture.
struct FramePlan {
  glm::ivec2 screenPixels{0};
  ScenePlan scene;
  UiDrawList ui;
  bool operator==(const FramePlan&) const = default;
};

FramePlan CollectFrame(glm::ivec2 screenPixels);

class GlRenderer {
 public:
  // Needs a current GL context; throws std::runtime_error when a shader does not build.
  explicit GlRenderer(const std::filesystem::path& assetsDir);
  ~GlRenderer();

  // Collects and draws the current state.
  FrameStats Render(glm::ivec2 screenPixels) { return Draw(CollectFrame(screenPixels)); }
  FrameStats Draw(const FramePlan& plan);
  // One step of building the driver's code for every program before a frame needs it (see
  // SceneRenderer::WarmUpStep); leaves the current framebuffer as it was but for its corner
  // pixels. False once there is nothing left to warm.
  bool WarmUpStep() { return scene_->WarmUpStep(); }
  // The current back buffer as packed RGB, top row first (call before swapping).
  std::vector<std::uint8_t> ReadRgb(glm::ivec2 screenPixels) const;

  TextCache& Text() { return *text_; }

 private:
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
};

}  // namespace engine::sdl
