#include "engine/sdl/GlRenderer.h"

#include "engine/sdl/PngWriter.h"
#include "engine/ui/UiDrawList.h"

namespace engine::sdl {

GlRenderer::GlRenderer(const std::filesystem::path& assetsDir)
    : textures_(std::make_unique<TextureCache>(assetsDir)), text_(std::make_unique<TextCache>(assetsDir)) {
  scene_ = std::make_unique<SceneRenderer>(*textures_);
  ui_ = std::make_unique<UiRenderer>(*textures_, *text_);
}

GlRenderer::~GlRenderer() {
  // GL objects go while the context is still current: UI, scene, then the caches they used.
  ui_.reset();
  scene_.reset();
  text_.reset();
  textures_.reset();
}

FramePlan CollectFrame(glm::ivec2 px) { return {px, CollectScene(px), BuildUiDrawList(px)}; }

FrameStats GlRenderer::Draw(const FramePlan& plan) {
  const glm::ivec2 px = plan.screenPixels;
  FrameStats stats;
  glViewport(0, 0, px.x, px.y);
  glDisable(GL_SCISSOR_TEST);
  // What no camera covers stays a neutral dark, never last frame's leftovers. A first camera
  // over the whole screen that paints every pixel (sky or colour) and clears depth makes that
  // clear a second pass over every pixel for nothing.
  const auto& cameras = plan.scene.cameras;
  const bool covered = !cameras.empty() && cameras[0].x <= 0 && cameras[0].y <= 0 &&
                       cameras[0].x + cameras[0].width >= px.x && cameras[0].y + cameras[0].height >= px.y &&
                       (cameras[0].clear == CameraClear::SkyGradient || cameras[0].clear == CameraClear::SolidColor);
  if (!covered) {
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  stats.uiItems = ui_->Prepare(plan.ui);
  // What the UI covers with plain opaque colour is kept out of each camera's drawing.
  stats.meshes = scene_->Draw(plan.scene, [&](const CameraPlan& c) {
    ui_->DrawOccluders(Rect{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.width),
                            static_cast<float>(c.height)});
  });
  ui_->Draw();
  ui_->EndFrame();
  text_->EndFrame();
  return stats;
}

std::vector<std::uint8_t> GlRenderer::ReadRgb(glm::ivec2 px) const {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(px.x) * static_cast<std::size_t>(px.y) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, px.x, px.y, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  return FlipRows(rows, px.x, px.y, 3);
}

}  // namespace engine::sdl
