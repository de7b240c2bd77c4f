#pragma once
// Which meshes a camera can see at all. A scene's scenery reaches well beyond any one view (the
// range behind the shooter, the far hills aside); software GL pays for every mesh handed to it
// (a draw, its vertices shaded, its triangles clipped away), so what lies wholly outside the view
// is left out before drawing. The test is conservative: a mesh that may show is always kept.

#include <array>

#include <glm/glm.hpp>

#include "engine/Primitive.h"

namespace engine::sdl {

// The radius round the node's origin that holds the whole shape (every primitive is centred there).
float PrimitiveBoundingRadius(const Primitive& p);

// The most the linear part of a model matrix stretches any length (bounded from above, exact for
// rotation with scale).
float MaxStretch(const glm::mat4& model);

class ViewVolume {
 public:
  explicit ViewVolume(const glm::mat4& viewProj);
  // False only when the sphere lies wholly outside one of the view's six planes.
  bool MaySee(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inside where dot(xyz, p) + w >= 0, xyz of unit length
};

}  // namespace engine::sdl
