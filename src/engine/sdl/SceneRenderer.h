#pragma once
// Draws the 3D scene: for every enabled camera (by depth) the opaque meshes in its view near to far,
// then its sky behind them (only where no mesh is), then the transparent ones far to near over
// them. Software GL pays per pixel shaded, so each pixel of opaque geometry is shaded about
// once, and the sky only where it shows.
//
// A frame is first collected into a plan (plain values), then drawn: two equal plans draw the
// same picture, which lets the window keep a still picture instead of drawing it again.

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Primitive.h"
#include "engine/sdl/GlMesh.h"
#include "engine/sdl/GlProgram.h"
#include "engine/sdl/TextureCache.h"

namespace engine::sdl {

struct SceneLightState {
  glm::vec3 direction{0.0f};
  glm::vec3 color{0.0f};
  glm::vec3 ambient{0.0f};
  bool operator==(const SceneLightState&) const = default;
};

struct SceneItem {
  Primitive mesh;
  Material material;
  glm::mat4 model{1.0f};
  // Along the camera's forward axis: to the centre for a transparent mesh, to the far side of
  // its bounds for an opaque one (what the draw order goes by).
  float distance = 0.0f;
  // Large for its distance from the camera: its haze is worked out per pixel (see Shaders.h).
  bool pixelHaze = false;
  bool operator==(const SceneItem&) const = default;
};

struct CameraPlan {
  int x = 0, y = 0, width = 0, height = 0;  // pixels
  CameraClear clear = CameraClear::SkyGradient;
  Color background{0.0f};
  Color skyTop{0.0f}, skyHorizon{0.0f}, skyBottom{0.0f};
  glm::mat4 viewProj{1.0f};
  glm::vec3 eye{0.0f};
  std::vector<SceneItem> opaque;       // near to far, by their far sides
  std::vector<SceneItem> transparent;  // far to near
  bool operator==(const CameraPlan&) const = default;
};

struct ScenePlan {
  SceneLightState light;
  std::vector<CameraPlan> cameras;
  bool operator==(const ScenePlan&) const = default;
};

// What the enabled cameras see now, for a screen of that many pixels: each camera's meshes on its
// layers, less those wholly outside its view.
ScenePlan CollectScene(glm::ivec2 screenPixels);

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();

  // Called for each camera once its depth is cleared, before its meshes: may fill the depth of
  // what will cover that camera's pixels (it may change the viewport and the scissor).
  using BeforeMeshes = std::function<void(const CameraPlan&)>;
  // Draws into the current framebuffer. Returns the number of meshes drawn.
  int Draw(const ScenePlan& plan, const BeforeMeshes& beforeMeshes = {});
  // Collects and draws.
  int Render(glm::ivec2 screenPixels) { return Draw(CollectScene(screenPixels)); }
  // Software GL (llvmpipe) turns a program into machine code only when it is first drawn with a
  // given state, which stalls that frame for tens of milliseconds. Warming up draws each program
  // once in each state a frame draws it in, a tiny triangle in the corner pixels of the current
  // framebuffer (cleared again after), one step a call. False once every step is done.
  bool WarmUpStep();
  const MeshCache& Meshes() const { return meshes_; }

 private:
  void BuildSkyGrid();
  void DrawSky(const CameraPlan& camera, const SceneLightState& light);
  // The state a frame draws its opaque meshes in, its transparent ones, and its sky.
  void OpaqueState();
  void TransparentState();
  void SkyState();
  void SetCamera(GlProgram& program, const CameraPlan& camera, const SceneLightState& light);
  void DrawItem(const SceneItem& item);

  // The mesh programs: by kind, each with haze per vertex and per pixel.
  enum MeshKind { kPlain, kTextured, kFace, kMeshKinds };
  GlProgram& MeshProgram(MeshKind kind, bool pixelHaze) { return *meshPrograms_[kind][pixelHaze ? 1 : 0]; }

  TextureCache& textures_;
  MeshCache meshes_;
  // Untextured materials, textured ones, target faces (Material::kTargetFace).
  std::unique_ptr<GlProgram> meshPrograms_[kMeshKinds][2];
  GlProgram* current_ = nullptr;  // the program in use while meshes are drawn
  int warmUpStep_ = 0;
  std::unique_ptr<GlProgram> sky_;
  std::unique_ptr<GlProgram> skyWithSun_;  // for when the sun's disc may be in view
  bool handOverOpaque_ = false;  // flush once the opaque meshes are drawn (see Draw)
  GLuint skyVao_ = 0;  // the sky's grid: no vertex data, only the cells' triangles as indices
  GLuint skyIndices_ = 0;
  GLsizei skyIndexCount_ = 0;
};

}  // namespace engine::sdl
