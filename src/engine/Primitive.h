#pragma once
// The shapes meshes are built from. Every shape is centred on its node's origin in the node's
// local space (left-handed: +x right, +y up, +z forward, away from the shooter):
//   Box       axis-aligned, full extents `size`
//   Sphere    `radius`
//   Cylinder  axis along +y, `radius`, `height` (from -height/2 to +height/2)
//   Cone      axis along +y, base of `radius` at -height/2, apex at +height/2
//   Disc      in the xy plane, facing -z (towards a viewer in front of it), `radius`
//   Ring      in the xy plane, facing -z, between `innerRadius` and `radius`
//   Plane     in the xz plane, facing +y, `size.x` × `size.z`
//   TorusArc  centre line a circle of `radius` in the xy plane, tube of radius `tube`, swept
//             `arcDegrees` from +x towards +y
// `segments` is the number of sides round the circle of the round shapes.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

enum class PrimitiveKind { Box, Sphere, Cylinder, Cone, Disc, Ring, Plane, TorusArc };

struct Primitive {
  PrimitiveKind kind = PrimitiveKind::Box;
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float innerRadius = 0.25f;
  float height = 1.0f;
  float tube = 0.05f;
  float arcDegrees = 360.0f;
  int segments = 32;

  bool operator==(const Primitive&) const = default;
};

// "box", "sphere", "cylinder", "cone", "disc", "ring", "plane", "torusArc".
std::string_view PrimitiveKindName(PrimitiveKind kind);
std::optional<PrimitiveKind> PrimitiveKindFromName(std::string_view name);

}  // namespace engine
