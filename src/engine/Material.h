#pragma once
// How a mesh looks: flat shading with one colour, an optional texture multiplied in, and the
// name of the shader that draws it.

#include <string>

#include "engine/Color.h"

namespace engine {

struct Material {
  // The shaders a renderer knows. Unknown names fall back to Lit.
  static constexpr const char* kLit = "Lit";      // flat-shaded by the directional light + ambient
  static constexpr const char* kUnlit = "Unlit";  // colour (× texture) as is
  // An archery target's face on a disc: its rings worked out per pixel from the distance to the
  // disc's centre (lit; of the colour only the alpha counts).
  static constexpr const char* kTargetFace = "TargetFace";

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string texture;  // path relative to the assets folder; "" for none
  std::string shader = kLit;
  // Blended over what is behind it (drawn after the opaque meshes, far to near); color.a applies.
  bool transparent = false;

  bool operator==(const Material&) const = default;
};

}  // namespace engine
