#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/sdl/Shaders.h"

namespace engine::sdl {
namespace {

// The light when a scene has none: from above, slightly behind the viewer's left shoulder.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
// How quickly far things fade into the horizon colour (per scene unit).
constexpr float kHazeDensity = 0.004f;

struct LightState {
  glm::vec3 direction = kDefaultLightDirection;
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  glm::vec3 ambient{0.42f, 0.45f, 0.50f};
};

LightState SceneLight() {
  LightState s;
  if (Light* light = Light::Main()) {
    s.direction = light->Direction();
    s.color = glm::vec3(light->color) * light->intensity;
    s.ambient = glm::vec3(light->ambient);
  }
  return s;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {
  mesh_ = std::make_unique<GlProgram>(shaders::kMeshVertex, shaders::kMeshFragment);
  sky_ = std::make_unique<GlProgram>(shaders::kSkyVertex, shaders::kSkyFragment);
  glGenVertexArrays(1, &emptyVao_);
}

SceneRenderer::~SceneRenderer() { glDeleteVertexArrays(1, &emptyVao_); }

void SceneRenderer::DrawSky(const Camera& camera, glm::vec2 screen) {
  const LightState light = SceneLight();
  sky_->Use();
  sky_->Set("uInverseViewProj", glm::inverse(camera.ViewProjectionMatrix(screen)));
  sky_->Set("uCameraPosition", camera.GetNode()->Position());
  sky_->Set("uTop", glm::vec3(camera.skyTop));
  sky_->Set("uHorizon", glm::vec3(camera.skyHorizon));
  sky_->Set("uBottom", glm::vec3(camera.skyBottom));
  sky_->Set("uSunDirection", -light.direction);
  sky_->Set("uSunColor", light.color);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

int SceneRenderer::Render(glm::ivec2 screenPixels) {
  const glm::vec2 screen(screenPixels);
  const LightState light = SceneLight();
  const std::vector<MeshRenderer*> renderers = MeshRenderer::All();
  const std::vector<SkinnedMeshRenderer*> skinned = SkinnedMeshRenderer::All();
  int drawn = 0;

  glDisable(GL_CULL_FACE);  // flat shapes are seen from both sides
  for (Camera* camera : Camera::AllCameras()) {
    const Rect px = camera->PixelRect(screen);
    const GLint x = static_cast<GLint>(px.x), y = static_cast<GLint>(px.y);
    const auto w = static_cast<GLsizei>(px.width), h = static_cast<GLsizei>(px.height);
    if (w <= 0 || h <= 0) continue;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera->clearFlags) {
      case CameraClear::SkyGradient:
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(*camera, screen);
        break;
      case CameraClear::SolidColor:
        glClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClear::Nothing: break;
    }

    const glm::vec3 eye = camera->GetNode()->Position();
    const glm::vec3 forward = camera->GetNode()->Forward();
    mesh_->Use();
    mesh_->Set("uViewProj", camera->ViewProjectionMatrix(screen));
    mesh_->Set("uCameraPosition", eye);
    mesh_->Set("uLightDirection", light.direction);
    mesh_->Set("uLightColor", light.color);
    mesh_->Set("uAmbient", light.ambient);
    mesh_->Set("uHazeColor", glm::vec3(camera->skyHorizon));
    mesh_->Set("uHazeDensity", camera->clearFlags == CameraClear::SkyGradient ? kHazeDensity : 0.0f);
    mesh_->Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    struct Item {
      const Primitive* mesh;
      const Material* material;
      glm::mat4 model;
      float distance;
    };
    std::vector<Item> opaque, transparent;
    auto add = [&](const Primitive& mesh, const Material& m, const glm::mat4& model) {
      const float along = glm::dot(glm::vec3(model[3]) - eye, forward);
      (m.transparent ? transparent : opaque).push_back({&mesh, &m, model, along});
    };
    for (MeshRenderer* r : renderers) {
      if (!camera->SeesLayer(r->GetNode()->Layer())) continue;
      add(r->mesh, r->material, r->WorldMatrix());
    }
    // Each piece of a skinned mesh moves with its own bone.
    for (SkinnedMeshRenderer* r : skinned) {
      if (!camera->SeesLayer(r->GetNode()->Layer())) continue;
      for (std::size_t i = 0; i < r->pieces.size(); ++i) add(r->pieces[i].primitive, r->PieceMaterial(i), r->PieceMatrix(i));
    }
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });

    auto draw = [&](const Item& item) {
      const Material& m = *item.material;
      const glm::mat4& model = item.model;
      mesh_->Set("uModel", model);
      mesh_->Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
      mesh_->Set("uColor", m.color);
      mesh_->Set("uLit", m.shader == Material::kUnlit ? 0 : 1);
      GLuint tex = 0;
      if (!m.texture.empty()) tex = textures_.Get(m.texture).id;
      mesh_->Set("uTextured", tex ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, tex ? tex : textures_.White());
      meshes_.Get(*item.mesh).Draw();
      ++drawn;
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& i : opaque) draw(i);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& i : transparent) draw(i);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return drawn;
}

}  // namespace engine::sdl
