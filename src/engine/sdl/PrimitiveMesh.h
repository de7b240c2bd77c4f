#pragma once
// Triangle lists for the primitive shapes, flat shaded: every triangle carries its own face
// normal, which gives the low-poly look and needs no index buffer. Sizes are in scene units,
// every shape is centred on its node's origin.
//   box        size x, y, z
//   sphere     radius
//   cylinder   radius, height along y
//   cone       base radius, height along y (base at -h/2, tip at +h/2)
//   disc       radius, in the x-y plane, facing -z (towards a shooter standing before it)
//   ring       inner and outer radius, in the x-y plane, facing -z
//   plane      width along x, depth along z, facing +y
//   torus arc  radius of the centre line, tube radius, arc in degrees starting at +x, in x-y

#include <vector>

#include <glm/glm.hpp>

namespace engine::sdl {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // three per triangle
  int TriangleCount() const { return static_cast<int>(vertices.size() / 3); }
};

namespace primitives {

MeshData Box(glm::vec3 size);
MeshData Sphere(float radius, int segments = 24, int rings = 16);
MeshData Cylinder(float radius, float height, int segments = 32);
MeshData Cone(float radius, float height, int segments = 32);
MeshData Disc(float radius, int segments = 64);
MeshData Ring(float innerRadius, float outerRadius, int segments = 64);
MeshData Plane(float width, float depth);
MeshData TorusArc(float radius, float tubeRadius, float arcDegrees = 360.0f, int segments = 48, int sides = 12);

}  // namespace primitives

}  // namespace engine::sdl
