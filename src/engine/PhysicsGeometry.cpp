#include "engine/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Collider.h"
#include "engine/Node.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kParallel = 1e-6f;
// Touching counts as contact; this absorbs the rounding of shapes that merely graze.
constexpr float kContactSlack = 1e-5f;

glm::vec3 ToLocal(const WorldBox& box, const glm::vec3& p) {
  const glm::vec3 d = p - box.center;
  return {glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2])};
}

float LocalPointBoxDistanceSq(const glm::vec3& q, const glm::vec3& half) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float outside = std::max(std::abs(q[i]) - half[i], 0.0f);  // an infinite half reads 0
    sum += outside * outside;
  }
  return sum;
}

// Half width of the box's shadow on a unit axis. An infinite extent that lies across the axis
// throws no shadow along it; rounding must not turn that into inf × 0.
float ProjectedRadius(const WorldBox& box, const glm::vec3& axis) {
  float r = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float c = std::abs(glm::dot(axis, box.axis[i]));
    if (std::isinf(box.half[i])) {
      if (c > kParallel) return kInf;
    } else {
      r += box.half[i] * c;
    }
  }
  return r;
}

std::optional<ShapeHit> RayBox(const glm::vec3& origin, const glm::vec3& dir, const WorldBox& box) {
  const glm::vec3 o = ToLocal(box, origin);
  const glm::vec3 d{glm::dot(dir, box.axis[0]), glm::dot(dir, box.axis[1]), glm::dot(dir, box.axis[2])};
  bool inside = true;
  float enter = -kInf, exit = kInf;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(o[i]) > box.half[i]) inside = false;
    if (std::abs(d[i]) < kParallel) {
      if (std::abs(o[i]) > box.half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-box.half[i] - o[i]) / d[i];
    float t2 = (box.half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    exit = std::min(exit, t2);
  }
  // Like the engines the game was made for: a ray from inside a solid does not report it.
  if (inside || enterAxis < 0 || enter > exit || enter < 0.0f) return std::nullopt;
  const float sign = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return ShapeHit{enter, box.axis[enterAxis] * sign};
}

std::optional<ShapeHit> RaySphere(const glm::vec3& origin, const glm::vec3& dir, const WorldSphere& s) {
  const glm::vec3 m = origin - s.center;
  const float b = glm::dot(m, dir);
  const float c = glm::dot(m, m) - s.radius * s.radius;
  if (c < 0.0f) return std::nullopt;  // starts inside
  if (b > 0.0f) return std::nullopt;  // outside and heading away
  const float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  const float t = std::max(-b - std::sqrt(disc), 0.0f);
  const glm::vec3 n = origin + dir * t - s.center;
  const float len = glm::length(n);
  return ShapeHit{t, len > 0.0f ? n / len : -dir};
}

std::optional<ShapeHit> RayPlane(const glm::vec3& origin, const glm::vec3& dir, const WorldBox& plane) {
  const glm::vec3& n = plane.axis[1];
  const float denom = glm::dot(n, dir);
  if (std::abs(denom) < kParallel) return std::nullopt;
  const float t = glm::dot(n, plane.center - origin) / denom;
  if (t < 0.0f) return std::nullopt;
  const glm::vec3 q = ToLocal(plane, origin + dir * t);
  if (std::abs(q.x) > plane.half.x || std::abs(q.z) > plane.half.z) return std::nullopt;
  return ShapeHit{t, denom < 0.0f ? n : -n};
}

// Separating axes of two boxes while the first one slides by `displacement` (ending at its
// place): on every axis the shadows overlap during one interval of time, and the boxes meet
// exactly when all those intervals share a moment in 0 … 1.
bool SweepBoxBox(const WorldBox& moving, const glm::vec3& displacement, const WorldBox& fixed) {
  glm::vec3 axes[15];
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = moving.axis[i];
  for (int i = 0; i < 3; ++i) axes[count++] = fixed.axis[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[count++] = glm::cross(moving.axis[i], fixed.axis[j]);

  const glm::vec3 startOffset = moving.center - displacement - fixed.center;
  float from = 0.0f, to = 1.0f;
  for (int k = 0; k < count; ++k) {
    const float len = glm::length(axes[k]);
    if (len < kParallel) continue;  // parallel edges: the face axes already decide
    const glm::vec3 axis = axes[k] / len;
    const float reach = ProjectedRadius(moving, axis) + ProjectedRadius(fixed, axis) + kContactSlack;
    if (std::isinf(reach)) continue;
    const float s0 = glm::dot(axis, startOffset);
    const float sv = glm::dot(axis, displacement);
    if (std::abs(sv) < 1e-9f) {
      if (std::abs(s0) > reach) return false;
      continue;
    }
    float t1 = (-reach - s0) / sv;
    float t2 = (reach - s0) / sv;
    if (t1 > t2) std::swap(t1, t2);
    from = std::max(from, t1);
    to = std::min(to, t2);
    if (from > to) return false;
  }
  return true;
}

float SegmentPointDistance(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(a + ab * t - p);
}

// Radius of a ball around the shape's centre that holds all of it; infinite for an unbounded one.
float BoundingRadius(const WorldShape& s) {
  if (s.kind == WorldShape::Kind::Sphere) return s.sphere.radius;
  const glm::vec3& h = s.box.half;
  if (std::isinf(h.x) || std::isinf(h.y) || std::isinf(h.z)) return kInf;
  return glm::length(h);
}

}  // namespace

// The shapes stay apart by far more than the exact tests' rounding: the ball that holds the
// moving shape, swept along its path, misses the other one's ball or lies wholly beyond one of the
// other box's faces. Rejects only what the exact tests reject too, so they decide the same; it
// spares them the frames in which a trigger is nowhere near anything.
bool SweepClearlyMisses(const WorldShape& moving, const glm::vec3& displacement, const WorldShape& fixed) {
  const float rm = BoundingRadius(moving);
  if (std::isinf(rm)) return false;
  const glm::vec3 end = moving.Center();
  const glm::vec3 start = end - displacement;
  const float reach = glm::length(displacement);
  // Well above float rounding at the scene's coordinates (a few hundred units at most).
  const float margin = 1e-3f + 1e-4f * (glm::length(end) + glm::length(fixed.Center()) + reach + rm);
  const float rf = BoundingRadius(fixed);
  if (!std::isinf(rf) && SegmentPointDistance(start, end, fixed.Center()) - rm - rf > margin) return true;
  if (fixed.kind == WorldShape::Kind::Sphere) return false;
  // The faces of a box (a plane is a box of no height, unbounded along its open sides).
  for (int i = 0; i < 3; ++i) {
    const float half = fixed.box.half[i];
    if (std::isinf(half)) continue;
    const float a = glm::dot(fixed.box.axis[i], start - fixed.box.center);
    const float b = glm::dot(fixed.box.axis[i], end - fixed.box.center);
    if (std::min(a, b) - rm > half + margin || std::max(a, b) + rm < -half - margin) return true;
  }
  return false;
}

WorldShape WorldShape::Of(const Collider& collider) {
  const Node& node = *collider.GetNode();
  const glm::quat rotation = node.Rotation();
  const glm::vec3 scale = glm::abs(node.LossyScale());
  WorldShape out;
  const glm::vec3 center = node.TransformPoint(collider.center);
  out.box.center = center;
  out.sphere.center = center;
  for (int i = 0; i < 3; ++i) {
    glm::vec3 unit(0.0f);
    unit[i] = 1.0f;
    out.box.axis[i] = glm::normalize(rotation * unit);
  }
  switch (collider.Shape()) {
    case ColliderShape::Box:
      out.kind = Kind::Box;
      out.box.half = glm::abs(static_cast<const BoxCollider&>(collider).size) * 0.5f * scale;
      break;
    case ColliderShape::Sphere:
      out.kind = Kind::Sphere;
      out.sphere.radius =
          std::abs(static_cast<const SphereCollider&>(collider).radius) * std::max({scale.x, scale.y, scale.z});
      break;
    case ColliderShape::Plane: {
      out.kind = Kind::Plane;
      const glm::vec2 size = glm::abs(static_cast<const PlaneCollider&>(collider).size);
      out.box.half = {size.x > 0.0f ? size.x * 0.5f * scale.x : kInf, 0.0f,
                      size.y > 0.0f ? size.y * 0.5f * scale.z : kInf};
      break;
    }
  }
  return out;
}

bool WorldShape::SameAs(const WorldShape& o) const {
  auto same = [](const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  return kind == o.kind && same(box.center, o.box.center) && same(box.axis[0], o.box.axis[0]) &&
         same(box.axis[1], o.box.axis[1]) && same(box.axis[2], o.box.axis[2]) && same(box.half, o.box.half) &&
         same(sphere.center, o.sphere.center) && std::memcmp(&sphere.radius, &o.sphere.radius, sizeof(float)) == 0;
}

std::optional<ShapeHit> RayShape(const glm::vec3& origin, const glm::vec3& direction, const WorldShape& shape) {
  switch (shape.kind) {
    case WorldShape::Kind::Box: return RayBox(origin, direction, shape.box);
    case WorldShape::Kind::Sphere: return RaySphere(origin, direction, shape.sphere);
    case WorldShape::Kind::Plane: return RayPlane(origin, direction, shape.box);
  }
  return std::nullopt;
}

float SegmentBoxDistance(const glm::vec3& a, const glm::vec3& b, const WorldBox& box) {
  const glm::vec3 la = ToLocal(box, a);
  const glm::vec3 lb = ToLocal(box, b);
  // The distance to a convex solid is convex along a line, so a ternary search finds its
  // minimum; 80 rounds narrow the interval far below a float's resolution.
  auto f = [&](float t) { return LocalPointBoxDistanceSq(la + (lb - la) * t, box.half); };
  float lo = 0.0f, hi = 1.0f;
  for (int i = 0; i < 80; ++i) {
    const float m1 = lo + (hi - lo) / 3.0f;
    const float m2 = hi - (hi - lo) / 3.0f;
    if (f(m1) <= f(m2))
      hi = m2;
    else
      lo = m1;
  }
  const float best = std::min({f(0.0f), f(1.0f), f((lo + hi) * 0.5f)});
  return std::sqrt(best);
}

bool SweepTouches(const WorldShape& moving, const glm::vec3& displacement, const WorldShape& fixed) {
  using Kind = WorldShape::Kind;
  if (SweepClearlyMisses(moving, displacement, fixed)) return false;
  const bool movingRound = moving.kind == Kind::Sphere;
  const bool fixedRound = fixed.kind == Kind::Sphere;
  if (movingRound && fixedRound) {
    const glm::vec3 end = moving.sphere.center;
    return SegmentPointDistance(end - displacement, end, fixed.sphere.center) <=
           moving.sphere.radius + fixed.sphere.radius + kContactSlack;
  }
  if (movingRound) {
    const glm::vec3 end = moving.sphere.center;
    return SegmentBoxDistance(end - displacement, end, fixed.box) <= moving.sphere.radius + kContactSlack;
  }
  if (fixedRound) {
    // Seen from the box, the sphere slides the opposite way.
    const glm::vec3 s = fixed.sphere.center;
    return SegmentBoxDistance(s + displacement, s, moving.box) <= fixed.sphere.radius + kContactSlack;
  }
  return SweepBoxBox(moving.box, displacement, fixed.box);
}

}  // namespace engine
