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
  int uiDraws = 0;  // the UI's draw calls (its batches)
  // The picture was the same as the one on screen, so it was neither drawn nor presented again.
  bool still = false;
};

// Everything a frame draws, as plain values: equal plans make the same picture.
struct FramePlan {
  glm::ivec2 screenPixels{0};
  // What the 3D scene is drawn at: the screen's pixels, or fewer (render scale) and then
  // stretched over the screen, the UI still drawn at the screen's own.
  glm::ivec2 scenePixels{0};
  ScenePlan scene;
  UiDrawList ui;
  bool operator==(const FramePlan&) const = default;
};

FramePlan CollectFrame(glm::ivec2 screenPixels, float renderScale = 1.0f);

class GlRenderer {
 public:
  // Needs a current GL context; throws std::runtime_error when a shader does not build.
  explicit GlRenderer(const std::filesystem::path& assetsDir);
  ~GlRenderer();

  // Collects and draws the current state.
  FrameStats Render(glm::ivec2 screenPixels, float renderScale = 1.0f) {
    return Draw(CollectFrame(screenPixels, renderScale));
  }
  FrameStats Draw(const FramePlan& plan);
  // One step of building the driver's code for every program before a frame needs it (see
  // SceneRenderer::WarmUpStep); leaves the current framebuffer as it was but for its corner
  // pixels. False once there is nothing left to warm.
  bool WarmUpStep();
  // The current back buffer as packed RGB, top row first (call before swapping).
  std::vector<std::uint8_t> ReadRgb(glm::ivec2 screenPixels) const;

  TextCache& Text() { return *text_; }

 private:
  // The framebuffer a scaled scene is drawn into, made (again) for that size.
  void BindSceneTarget(glm::ivec2 pixels);

  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  GLuint sceneFbo_ = 0;
  GLuint sceneColor_ = 0;
  GLuint sceneDepth_ = 0;
  glm::ivec2 sceneTargetPixels_{0};
  bool lastScaled_ = false;  // the last frame drew its scene into sceneFbo_
};

}  // namespace engine::sdl
