#include "engine/template/TemplatePhysics.h"

#include <memory>

#include "engine/Node.h"
#include "engine/template/TemplateAttach.h"

namespace engine {
namespace {

std::shared_ptr<ColliderPart> ReadOne(const TemplateReader& r) {
  if (!r.Json().is_object()) r.Fail("\"collider\" must be an object or a list of objects");
  r.WarnUnknown({"shape", "center", "size", "radius", "trigger"});
  auto s = std::make_shared<ColliderPart>();
  if (!r.Has("shape")) r.Fail("\"collider.shape\" is missing (box, sphere or plane)");
  s->shape = r.Enum<ColliderShape>(
      "shape", s->shape,
      {{"box", ColliderShape::Box}, {"sphere", ColliderShape::Sphere}, {"plane", ColliderShape::Plane}});
  s->center = r.Vec<3>("center", s->center);
  s->size = r.Vec<3>("size", s->shape == ColliderShape::Plane ? glm::vec3(10.0f, 0.0f, 10.0f) : s->size, true);
  s->radius = r.Number("radius", s->radius);
  s->trigger = r.Bool("trigger", false);
  return s;
}

}  // namespace

void ReadCollider(const TemplateReader& r, TemplateParts& out) {
  if (!r.Json().is_array()) {
    out.push_back(ReadOne(r));
    return;
  }
  for (const auto& one : r.Json()) out.push_back(ReadOne(r.In(one, "collider")));
}

void ColliderPart::Attach(const TemplateAttach& at) const {
  Node* node = at.GetNode();
  switch (shape) {
    case ColliderShape::Box:
      node->AddComponentConfigured<BoxCollider>([this](BoxCollider& box) {
        box.center = center;
        box.size = size;
        box.isTrigger = trigger;
      });
      break;
    case ColliderShape::Sphere:
      node->AddComponentConfigured<SphereCollider>([this](SphereCollider& sphere) {
        sphere.center = center;
        sphere.radius = radius;
        sphere.isTrigger = trigger;
      });
      break;
    case ColliderShape::Plane:
      node->AddComponentConfigured<PlaneCollider>([this](PlaneCollider& plane) {
        plane.center = center;
        plane.size = {size.x, size.z};
        plane.isTrigger = trigger;
      });
      break;
  }
}

}  // namespace engine
