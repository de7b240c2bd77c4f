#pragma once
// One section of a template node ("image", "mesh", "collider", …) as read from its document.
// Each section kind keeps its reading and its attaching side by side in one unit (TemplateUi,
// TemplateRender, TemplatePhysics, TemplateAudio, TemplateAnimation); TemplateSections lists
// them.

#include <memory>
#include <vector>

namespace engine {

class TemplateAttach;

class TemplatePart {
 public:
  virtual ~TemplatePart() = default;
  // Puts the part's engine component on the instance's node.
  virtual void Attach(const TemplateAttach& at) const = 0;
  // UI parts make their node a UI element with a rectangle.
  virtual bool IsUi() const { return false; }
};

using TemplateParts = std::vector<std::shared_ptr<const TemplatePart>>;

}  // namespace engine
