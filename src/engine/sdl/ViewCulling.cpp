#include "engine/sdl/ViewCulling.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

float PrimitiveBoundingRadius(const Primitive& p) {
  const float r = std::abs(p.radius);
  switch (p.kind) {
    case PrimitiveKind::Box: return glm::length(p.size) * 0.5f;
    case PrimitiveKind::Sphere: return r;
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Cone: return std::sqrt(r * r + p.height * p.height * 0.25f);
    case PrimitiveKind::Disc: return r;
    case PrimitiveKind::Ring: return std::max(r, std::abs(p.innerRadius));
    case PrimitiveKind::Plane: return std::sqrt(p.size.x * p.size.x + p.size.z * p.size.z) * 0.5f;
    case PrimitiveKind::TorusArc: return r + std::abs(p.tube);
  }
  return glm::length(p.size) + r + std::abs(p.height) + std::abs(p.tube);  // an unknown kind: generously
}

float MaxStretch(const glm::mat4& model) {
  // The largest singular value of the 3 x 3 part is the square root of the largest eigenvalue of
  // MᵀM, which no row sum of |MᵀM| falls below; without shear MᵀM is diagonal and this is exact.
  const glm::mat3 m(model);
  const glm::mat3 g = glm::transpose(m) * m;
  float widest = 0.0f;
  for (int i = 0; i < 3; ++i) widest = std::max(widest, std::abs(g[0][i]) + std::abs(g[1][i]) + std::abs(g[2][i]));
  return std::sqrt(widest);
}

ViewVolume::ViewVolume(const glm::mat4& viewProj) {
  // A point is in view when -w <= x, y, z <= w in clip space: each bound is a plane given by the
  // rows of the matrix (glm stores columns, so row i is m[0][i], m[1][i], m[2][i], m[3][i]).
  auto row = [&](int i) { return glm::vec4(viewProj[0][i], viewProj[1][i], viewProj[2][i], viewProj[3][i]); };
  const glm::vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = w + row(axis);
    planes_[axis * 2 + 1] = w - row(axis);
  }
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    p = length > 0.0f ? p / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);  // a degenerate plane culls nothing
  }
}

bool ViewVolume::MaySee(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace engine::sdl
