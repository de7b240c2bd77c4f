#pragma once
// The physics section of a template node: its colliders.

#include <glm/glm.hpp>

#include "engine/Collider.h"
#include "engine/template/TemplatePart.h"
#include "engine/template/TemplateReader.h"

namespace engine {

struct ColliderPart : TemplatePart {
  ColliderShape shape = ColliderShape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box extents; plane: x and z
  float radius = 0.5f;
  bool trigger = false;
  void Attach(const TemplateAttach& at) const override;
};

// One collider or a list of them.
void ReadCollider(const TemplateReader& value, TemplateParts& out);

}  // namespace engine
