#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/sdl/Shaders.h"
#include "engine/sdl/TargetFaceShader.h"
#include "engine/sdl/ViewCulling.h"

namespace engine::sdl {
namespace {

// The light when a scene has none: from above, slightly behind the viewer's left shoulder.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
// How quickly far things fade into the horizon colour (per scene unit).
constexpr float kHazeDensity = 0.004f;
// Haze worked out per vertex is off inside a triangle by how far the distance to the viewer is
// from linear across it: about radius² / (2 × distance) for a mesh small for its distance, up to
// its radius for one the viewer stands over. A mesh for which that moves the haze by more than
// this (a share of the way between a colour and the horizon's) gets its haze per pixel.
constexpr float kHazeError = 0.02f;

// Below this many cores a flush in the middle of a frame measured slower, not faster.
constexpr int kCoresToOverlapFill = 4;

int AvailableCores() {
#ifdef __linux__
  // The cores this process may run on (a process pinned to two of them has two).
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool NeedsPixelHaze(float radius, float distance) {
  const float off = radius * std::min(1.0f, radius / std::max(2.0f * distance, 1e-3f));
  return kHazeDensity * off > kHazeError;
}

// The main light replaces the defaults completely. Its intensity scales the direct colour but not
// the ambient one.
SceneLightState SceneLight() {
  SceneLightState s{kDefaultLightDirection, {1.0f, 0.96f, 0.88f}, {0.42f, 0.45f, 0.50f}};
  if (Light* light = Light::Main()) {
    s.direction = light->Direction();
    s.color = glm::vec3(light->color) * light->intensity;
    s.ambient = glm::vec3(light->ambient);
  }
  return s;
}

}  // namespace

ScenePlan CollectScene(glm::ivec2 screenPixels) {
  const glm::vec2 screen(screenPixels);
  ScenePlan plan;
  plan.light = SceneLight();
  const std::vector<MeshRenderer*> renderers = MeshRenderer::All();
  const std::vector<SkinnedMeshRenderer*> skinned = SkinnedMeshRenderer::All();
  for (Camera* camera : Camera::AllCameras()) {
    const Rect px = camera->PixelRect(screen);
    CameraPlan c;
    c.x = static_cast<int>(px.x);
    c.y = static_cast<int>(px.y);
    c.width = static_cast<int>(px.width);
    c.height = static_cast<int>(px.height);
    if (c.width <= 0 || c.height <= 0) continue;
    c.clear = camera->clearFlags;
    c.background = camera->backgroundColor;
    c.skyTop = camera->skyTop;
    c.skyHorizon = camera->skyHorizon;
    c.skyBottom = camera->skyBottom;
    c.viewProj = camera->ViewProjectionMatrix(screen);
    c.eye = camera->GetNode()->Position();
    const glm::vec3 forward = camera->GetNode()->Forward();
    const ViewVolume view(c.viewProj);
    auto add = [&](const Primitive& mesh, const Material& m, const glm::mat4& model) {
      const float radius = PrimitiveBoundingRadius(mesh) * MaxStretch(model);
      if (!view.MaySee(glm::vec3(model[3]), radius)) return;
      const glm::vec3 centre(model[3]);
      const float along = glm::dot(centre - c.eye, forward);
      // Only a camera over the sky hazes at all.
      const bool pixelHaze = c.clear == CameraClear::SkyGradient && NeedsPixelHaze(radius, glm::length(centre - c.eye));
      // Opaque meshes go by their far side: a floor or the ground reaches far behind what stands
      // on it although its centre may be nearer, and drawn first it would be shaded under all of it.
      if (m.transparent)
        c.transparent.push_back({mesh, m, model, along, pixelHaze});
      else
        c.opaque.push_back({mesh, m, model, along + radius, pixelHaze});
    };
    for (MeshRenderer* r : renderers)
      if (camera->SeesLayer(r->GetNode()->Layer())) add(r->mesh, r->material, r->WorldMatrix());
    // Each piece of a skinned mesh moves with its own bone.
    for (SkinnedMeshRenderer* r : skinned) {
      if (!camera->SeesLayer(r->GetNode()->Layer())) continue;
      for (std::size_t i = 0; i < r->pieces.size(); ++i) add(r->pieces[i].primitive, r->PieceMaterial(i), r->PieceMatrix(i));
    }
    // Near to far: what is hidden fails the depth test before it is shaded.
    std::stable_sort(c.opaque.begin(), c.opaque.end(),
                     [](const SceneItem& a, const SceneItem& b) { return a.distance < b.distance; });
    std::stable_sort(c.transparent.begin(), c.transparent.end(),
                     [](const SceneItem& a, const SceneItem& b) { return a.distance > b.distance; });
    plan.cameras.push_back(std::move(c));
  }
  return plan;
}

SceneRenderer::SceneRenderer(TextureCache& textures) : textures_(textures) {
  for (int haze = 0; haze < 2; ++haze) {
    const char* define = haze ? "PIXEL_HAZE" : nullptr;
    const std::string vertex = shaders::WithDefine(shaders::kMeshVertex, define);
    const std::string plain = shaders::WithDefine(shaders::kMeshFragment, define);
    meshPrograms_[kPlain][haze] = std::make_unique<GlProgram>(vertex.c_str(), plain.c_str());
    meshPrograms_[kTextured][haze] =
        std::make_unique<GlProgram>(vertex.c_str(), shaders::WithDefine(plain, "TEXTURED").c_str());
    meshPrograms_[kFace][haze] = std::make_unique<GlProgram>(
        vertex.c_str(), shaders::WithDefine(shaders::kTargetFaceFragment, define).c_str());
  }
  sky_ = std::make_unique<GlProgram>(shaders::kSkyVertex, shaders::kSkyFragment);
  skyWithSun_ = std::make_unique<GlProgram>(shaders::kSkyVertex, shaders::WithDefine(shaders::kSkyFragment, "SUN").c_str());
  BuildSkyGrid();
  handOverOpaque_ = AvailableCores() >= kCoresToOverlapFill;
}

SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyIndices_);
}

void SceneRenderer::BuildSkyGrid() {
  // Two triangles a cell, the cells row by row, over the grid's corners numbered row by row.
  const int columns = shaders::kSkyColumns + 1;
  std::vector<GLushort> indices;
  indices.reserve(static_cast<std::size_t>(shaders::kSkyColumns * shaders::kSkyRows * 6));
  for (int row = 0; row < shaders::kSkyRows; ++row)
    for (int column = 0; column < shaders::kSkyColumns; ++column) {
      const auto corner = [&](int dx, int dy) { return static_cast<GLushort>((row + dy) * columns + column + dx); };
      for (GLushort i : {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 0), corner(1, 1), corner(0, 1)})
        indices.push_back(i);
    }
  skyIndexCount_ = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  glGenBuffers(1, &skyIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

namespace {

// Whether the sun's disc (it fades out within about ten degrees of its centre) can show in the view.
bool SunMayShow(const glm::mat4& inverseViewProj, const glm::vec3& eye, const glm::vec3& towardsSun) {
  // Takes a point on the far plane in clip space back to the world, divides by w to undo the
  // perspective and returns the direction from the eye.
  auto ray = [&](float x, float y) {
    const glm::vec4 far = inverseViewProj * glm::vec4(x, y, 1.0f, 1.0f);
    return glm::normalize(glm::vec3(far) / far.w - eye);
  };
  const glm::vec3 centre = ray(0.0f, 0.0f);
  // The smallest cosine belongs to the largest angle, so this describes a cone around the view
  // axis that contains all four corners.
  float widest = 1.0f;  // cosine of the angle from the centre to the farthest corner
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) widest = std::min(widest, glm::dot(centre, ray(x, y)));
  const float viewAngle = std::acos(std::clamp(widest, -1.0f, 1.0f));
  const float sunAngle = std::acos(std::clamp(glm::dot(centre, glm::normalize(towardsSun)), -1.0f, 1.0f));
  // The margin covers the disc's ten degrees and a little more. With corners 40 degrees off the
  // axis, the sun counts as visible up to 52. The cone is wider than the picture, so a yes may be
  // wrong, which only selects the sun program needlessly.
  return sunAngle < viewAngle + glm::radians(12.0f);
}

}  // namespace

void SceneRenderer::DrawSky(const CameraPlan& camera, const SceneLightState& light) {
  const glm::mat4 inverse = glm::inverse(camera.viewProj);
  GlProgram& sky = SunMayShow(inverse, camera.eye, -light.direction) ? *skyWithSun_ : *sky_;
  sky.Use();
  sky.Set("uInverseViewProj", inverse);
  sky.Set("uCameraPosition", camera.eye);
  sky.Set("uTop", glm::vec3(camera.skyTop));
  sky.Set("uHorizon", glm::vec3(camera.skyHorizon));
  sky.Set("uBottom", glm::vec3(camera.skyBottom));
  sky.Set("uSunDirection", -light.direction);
  sky.Set("uSunColor", light.color);
  glUniform2i(sky.Uniform("uGrid"), shaders::kSkyColumns, shaders::kSkyRows);
  SkyState();
  glBindVertexArray(skyVao_);
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_SHORT, nullptr);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::OpaqueState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::TransparentState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

void SceneRenderer::SkyState() {
  // On the far plane, behind everything drawn: it fills only the pixels no mesh covered.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
}

bool SceneRenderer::WarmUpStep() {
  // Every mesh program opaque and transparent, then the two skies.
  constexpr int kMeshSteps = kMeshKinds * 2 * 2;
  constexpr int kSteps = kMeshSteps + 2;
  if (warmUpStep_ >= kSteps) return false;
  const int step = warmUpStep_++;
  constexpr int kPixels = 4;
  glViewport(0, 0, kPixels, kPixels);
  glScissor(0, 0, kPixels, kPixels);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // A camera straight down the z axis, the light from above: what the programs are given is of no
  // matter, only that they run.
  CameraPlan camera;
  camera.viewProj = glm::mat4(1.0f);
  camera.skyTop = camera.skyHorizon = camera.skyBottom = Color(0.5f);
  const SceneLightState light{kDefaultLightDirection, glm::vec3(1.0f), glm::vec3(0.4f)};
  if (step < kMeshSteps) {
    const auto kind = static_cast<MeshKind>(step / 4);
    GlProgram& program = MeshProgram(kind, (step / 2) % 2 == 1);
    SetCamera(program, camera, light);
    program.Set("uModel", glm::mat4(1.0f));
    program.Set("uNormalMatrix", glm::mat3(1.0f));
    program.Set("uColor", glm::vec4(1.0f, 1.0f, 1.0f, step % 2 ? 0.5f : 1.0f));
    program.Set("uLit", 1);
    program.Set("uFaceRadius", 0.5f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.White());
    if (step % 2)
      TransparentState();
    else
      OpaqueState();
    Primitive disc;
    disc.kind = PrimitiveKind::Disc;
    disc.radius = 0.5f;
    disc.segments = 8;
    meshes_.Get(disc).Draw();
  } else {
    camera.viewProj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    GlProgram& sky = step == kMeshSteps ? *sky_ : *skyWithSun_;
    sky.Use();
    sky.Set("uInverseViewProj", glm::inverse(camera.viewProj));
    sky.Set("uSunDirection", glm::vec3(0.0f, 0.0f, -1.0f));
    glUniform2i(sky.Uniform("uGrid"), shaders::kSkyColumns, shaders::kSkyRows);
    SkyState();
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_SHORT, nullptr);
  }
  // Nothing of it is left for the frame to find.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  current_ = nullptr;
  return warmUpStep_ < kSteps;
}

// Uniforms belong to one program, so Draw calls this for each of the three mesh programs. The
// program passed last stays bound.
void SceneRenderer::SetCamera(GlProgram& program, const CameraPlan& camera, const SceneLightState& light) {
  program.Use();
  program.Set("uViewProj", camera.viewProj);
  program.Set("uCameraPosition", camera.eye);
  program.Set("uLightDirection", light.direction);
  program.Set("uLightColor", light.color);
  program.Set("uAmbient", light.ambient);
  program.Set("uHazeColor", glm::vec3(camera.skyHorizon));
  // Haze fades into the horizon colour, so it is switched off for cameras that draw no sky.
  program.Set("uHazeDensity", camera.clear == CameraClear::SkyGradient ? kHazeDensity : 0.0f);
  program.Set("uTexture", 0);
}

void SceneRenderer::DrawItem(const SceneItem& item) {
  const Material& m = item.material;
  GLuint tex = 0;
  if (!m.texture.empty()) tex = textures_.Get(m.texture).id;
  const MeshKind kind = m.shader == Material::kTargetFace ? kFace : tex ? kTextured : kPlain;
  GlProgram* program = &MeshProgram(kind, item.pixelHaze);
  if (program != current_) {
    program->Use();
    current_ = program;
  }
  program->Set("uModel", item.model);
  program->Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
  program->Set("uColor", m.color);
  program->Set("uLit", m.shader == Material::kUnlit ? 0 : 1);
  if (kind == kFace) program->Set("uFaceRadius", item.mesh.radius);
  if (tex) glBindTexture(GL_TEXTURE_2D, tex);
  meshes_.Get(item.mesh).Draw();
}

int SceneRenderer::Draw(const ScenePlan& plan, const BeforeMeshes& beforeMeshes) {
  int drawn = 0;
  glDisable(GL_CULL_FACE);  // flat shapes are seen from both sides
  for (const CameraPlan& camera : plan.cameras) {
    glViewport(camera.x, camera.y, camera.width, camera.height);
    glScissor(camera.x, camera.y, camera.width, camera.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
      case CameraClear::SkyGradient:  // the sky comes after the opaque meshes
      case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
      case CameraClear::SolidColor:
        glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      case CameraClear::Nothing: break;
    }
    if (beforeMeshes) {
      beforeMeshes(camera);
      glViewport(camera.x, camera.y, camera.width, camera.height);
      glScissor(camera.x, camera.y, camera.width, camera.height);
      glEnable(GL_SCISSOR_TEST);
    }

    for (auto& kind : meshPrograms_)
      for (auto& program : kind) SetCamera(*program, camera, plan.light);
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE0);
    OpaqueState();
    for (const SceneItem& i : camera.opaque) DrawItem(i);
    drawn += static_cast<int>(camera.opaque.size());
    // Software GL fills pixels on its worker threads only once it is handed what was drawn (at a
    // flush or the swap): handed the opaque meshes now, it fills them while the sky, the
    // transparent meshes and the UI are still being worked out on this thread. Handing over
    // more often costs more than it overlaps, and on a machine of few cores the workers only
    // take this thread's time.
    if (handOverOpaque_ && !camera.opaque.empty()) glFlush();

    if (camera.clear == CameraClear::SkyGradient) {
      DrawSky(camera, plan.light);
      current_ = nullptr;
    }

    if (!camera.transparent.empty()) {
      TransparentState();
      for (const SceneItem& i : camera.transparent) DrawItem(i);
      drawn += static_cast<int>(camera.transparent.size());
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return drawn;
}

}  // namespace engine::sdl
