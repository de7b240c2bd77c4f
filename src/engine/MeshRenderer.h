#pragma once
// A mesh built from a primitive, drawn with a material at its node's world transform. Pure data:
// the window backend draws every enabled one whose node layer its camera sees.

#include <vector>

#include "engine/AnimatedProperties.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Primitive.h"

namespace engine {

class MeshRenderer : public Component, public AnimatedColour {
 public:
  Primitive mesh;
  Material material;
  Color& AnimatedColor() override { return material.color; }

  glm::mat4 WorldMatrix() const { return GetNode()->LocalToWorld(); }

  // Enabled renderers on active nodes of the current Runtime, in the order they were enabled.
  static std::vector<MeshRenderer*> All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
