#include "engine/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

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
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  ui_.reset();
  scene_.reset();
  text_.reset();
  textures_.reset();
}

namespace {

// The scene's pixels at a render scale (0 < scale < 1; anything else: the screen's own).
glm::ivec2 ScenePixels(glm::ivec2 px, float renderScale) {
  if (!(renderScale < 1.0f) || !(renderScale > 0.0f)) return px;
  return glm::max(glm::ivec2(glm::round(glm::vec2(px) * renderScale)), glm::ivec2(1));
}

}  // namespace

FramePlan CollectFrame(glm::ivec2 px, float renderScale) {
  const glm::ivec2 scene = ScenePixels(px, renderScale);
  return {px, scene, CollectScene(scene), BuildUiDrawList(px)};
}

void GlRenderer::BindSceneTarget(glm::ivec2 pixels) {
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  if (pixels != sceneTargetPixels_) {
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.x, pixels.y);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    sceneTargetPixels_ = pixels;
  }
}

FrameStats GlRenderer::Draw(const FramePlan& plan) {
  const glm::ivec2 px = plan.screenPixels;
  // A plan made without a render scale draws its scene at the screen's pixels.
  const glm::ivec2 scenePx = plan.scenePixels.x > 0 && plan.scenePixels.y > 0 ? plan.scenePixels : px;
  const bool scaled = scenePx != px;
  FrameStats stats;
  lastScaled_ = scaled;
  if (scaled) BindSceneTarget(scenePx);
  glViewport(0, 0, scenePx.x, scenePx.y);
  glDisable(GL_SCISSOR_TEST);
  // What no camera covers stays a neutral dark, never last frame's leftovers. A first camera
  // over the whole screen that paints every pixel (sky or colour) and clears depth makes that
  // clear a second pass over every pixel for nothing.
  const auto& cameras = plan.scene.cameras;
  const bool covered = !cameras.empty() && cameras[0].x <= 0 && cameras[0].y <= 0 &&
                       cameras[0].x + cameras[0].width >= scenePx.x && cameras[0].y + cameras[0].height >= scenePx.y &&
                       (cameras[0].clear == CameraClear::SkyGradient || cameras[0].clear == CameraClear::SolidColor);
  if (!covered) {
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  stats.uiItems = ui_->Prepare(plan.ui);
  stats.uiDraws = ui_->Draws();
  if (scaled) {
    // The UI's cover marks are in the screen's pixels: a scaled scene is drawn whole, then
    // stretched over the screen.
    stats.meshes = scene_->Draw(plan.scene);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, scenePx.x, scenePx.y, 0, 0, px.x, px.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    // What the UI covers with plain opaque colour is kept out of each camera's drawing.
    stats.meshes = scene_->Draw(plan.scene, [&](const CameraPlan& c) {
      ui_->DrawOccluders(Rect{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.width),
                              static_cast<float>(c.height)});
    });
  }
  ui_->Draw();
  ui_->EndFrame();
  text_->EndFrame();
  return stats;
}

bool GlRenderer::WarmUpStep() {
  // Into the framebuffer the scene is drawn into: the driver's code depends on its format.
  if (lastScaled_) glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  const bool more = scene_->WarmUpStep();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return more;
}

std::vector<std::uint8_t> GlRenderer::ReadRgb(glm::ivec2 px) const {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(px.x) * static_cast<std::size_t>(px.y) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, px.x, px.y, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  return FlipRows(rows, px.x, px.y, 3);
}

}  // namespace engine::sdl
