/*
 * Translates primitive kinds to text names and back by scanning one shared table, so a new kind
 * needs a row there for both directions to know it.
 */
#include "engine/Primitive.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<PrimitiveKind, std::string_view>, 8> kNames{{
    {PrimitiveKind::Box, "box"},
    {PrimitiveKind::Sphere, "sphere"},
    {PrimitiveKind::Cylinder, "cylinder"},
    {PrimitiveKind::Cone, "cone"},
    {PrimitiveKind::Disc, "disc"},
    {PrimitiveKind::Ring, "ring"},
    {PrimitiveKind::Plane, "plane"},
    {PrimitiveKind::TorusArc, "torusArc"},
}};

}  // namespace

std::string_view PrimitiveKindName(PrimitiveKind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  // Reached only for a value with no row in the table.
  return "box";
}

// The match is exact and case-sensitive: "torusarc" gives none.
std::optional<PrimitiveKind> PrimitiveKindFromName(std::string_view name) {
  for (const auto& [k, n] : kNames)
    if (n == name) return k;
  return std::nullopt;
}

}  // namespace engine
