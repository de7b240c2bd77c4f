#pragma once
// Draws the 3D scene: for every enabled camera (by depth) its clear or sky, the opaque meshes it
// sees, then the transparent ones far to near over them.

#include <memory>

#include <glm/glm.hpp>

#include "engine/sdl/GlMesh.h"
#include "engine/sdl/GlProgram.h"
#include "engine/sdl/TextureCache.h"

namespace engine {
class Camera;
}

namespace engine::sdl {

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures);
  ~SceneRenderer();

  // Draws into the current framebuffer of the given pixel size. Returns the number of meshes drawn.
  int Render(glm::ivec2 screenPixels);
  const MeshCache& Meshes() const { return meshes_; }

 private:
  void DrawSky(const Camera& camera, glm::vec2 screen);

  TextureCache& textures_;
  MeshCache meshes_;
  std::unique_ptr<GlProgram> mesh_;
  std::unique_ptr<GlProgram> sky_;
  GLuint emptyVao_ = 0;
};

}  // namespace engine::sdl
