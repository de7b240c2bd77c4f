/*
 * Turns primitive descriptions into vertex buffers and draws them. MeshCache::Get looks a
 * primitive up by its values and, on a miss, has BuildPrimitive generate the triangles and GlMesh
 * upload them. Creating, drawing and destroying a mesh all call GL, so the context must be current
 * each time, including when the cache is destroyed.
 */
#include "engine/sdl/GlMesh.h"

#include <algorithm>
#include <cstddef>

namespace engine::sdl {

GlMesh::GlMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.vertices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // glBufferData copies the vertices, so the MeshData may be discarded once the constructor
  // returns.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  // Locations 0, 1 and 2 carry position, normal and uv; a shader that draws these meshes must
  // declare its inputs at the same places. The vertex array remembers this layout, so Draw only
  // has to bind it.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlMesh::Draw() const {
  // An empty mesh, such as the one BuildPrimitive returns for an unknown kind, draws nothing and
  // leaves the bound vertex array as it was.
  if (count_ == 0) return;
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
}

MeshData BuildPrimitive(const Primitive& p) {
  // Keeps round shapes at 3 segments or more and caps the vertex count. The second count follows
  // from the first with its own floor: a sphere of 24 gets 12, one of 3 gets 2; a torus arc of 16
  // gets 6 rather than 4.
  const int segments = std::clamp(p.segments, 3, 256);
  switch (p.kind) {
    case PrimitiveKind::Box: return primitives::Box(p.size);
    case PrimitiveKind::Sphere: return primitives::Sphere(p.radius, segments, std::max(segments / 2, 2));
    case PrimitiveKind::Cylinder: return primitives::Cylinder(p.radius, p.height, segments);
    case PrimitiveKind::Cone: return primitives::Cone(p.radius, p.height, segments);
    case PrimitiveKind::Disc: return primitives::Disc(p.radius, segments);
    case PrimitiveKind::Ring: return primitives::Ring(p.innerRadius, p.radius, segments);
    case PrimitiveKind::Plane: return primitives::Plane(p.size.x, p.size.z);
    case PrimitiveKind::TorusArc:
      return primitives::TorusArc(p.radius, p.tube, p.arcDegrees, segments, std::max(segments / 4, 6));
  }
  return {};
}

const GlMesh& MeshCache::Get(const Primitive& p) {
  // Only what shapes the triangles of that kind goes into the key, so equal shapes share a mesh.
  Key key{static_cast<int>(p.kind), p.size.x, p.size.y, p.size.z, p.radius, p.innerRadius, p.height, p.tube,
          p.arcDegrees, p.segments};
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, std::make_unique<GlMesh>(BuildPrimitive(p))).first;
  // The reference stays good as long as the cache lives: entries are not erased, and each mesh
  // sits behind its own unique_ptr.
  return *it->second;
}

}  // namespace engine::sdl
