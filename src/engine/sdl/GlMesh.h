#pragma once
// A primitive's triangles on the GPU, and the cache that builds each distinct primitive once.

#include <map>
#include <memory>
#include <tuple>

#include "engine/sdl/Gl.h"

#include "engine/Primitive.h"
#include "engine/sdl/PrimitiveMesh.h"

namespace engine::sdl {

class GlMesh {
 public:
  explicit GlMesh(const MeshData& data);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Draw() const;
  int VertexCount() const { return count_; }

 private:
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLsizei count_ = 0;
};

// The triangles of an engine primitive (sizes and segment counts as it says).
MeshData BuildPrimitive(const Primitive& p);

class MeshCache {
 public:
  const GlMesh& Get(const Primitive& p);
  std::size_t Size() const { return meshes_.size(); }

 private:
  using Key = std::tuple<int, float, float, float, float, float, float, float, float, int>;
  std::map<Key, std::unique_ptr<GlMesh>> meshes_;
};

}  // namespace engine::sdl
