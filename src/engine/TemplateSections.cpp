/*
 * Defines the one table that ties each section key to its reader, along with the pairs of sections
 * that cannot share a node.
 */
#include "engine/TemplateSections.h"

#include <array>

#include "engine/TemplateAnimation.h"
#include "engine/TemplateAudio.h"
#include "engine/TemplatePhysics.h"
#include "engine/TemplateRender.h"
#include "engine/TemplateUi.h"

namespace engine {

// The span points into a function-local static array, so it stays valid after the call and callers
// need not copy it.
std::span<const TemplateSection> TemplateSections() {
  // Order matters: "pageView" stands before "mask" because MaskPart::Attach looks for a RectMask
  // already on the node. An exclusive pair is declared on its later entry alone.
  static constexpr std::array kSections = {
      TemplateSection{"canvas", ReadCanvas},
      TemplateSection{"image", ReadImage},
      TemplateSection{"text", ReadText, "image", "a node holds an image or a text, not both"},
      TemplateSection{"button", ReadButton},
      TemplateSection{"toggle", ReadToggle, "button", "a node is a button or a toggle, not both"},
      TemplateSection{"pageView", ReadPageView},
      TemplateSection{"mask", ReadMask},
      TemplateSection{"mesh", ReadMesh},
      TemplateSection{"collider", ReadCollider},
      TemplateSection{"camera", ReadCamera},
      TemplateSection{"light", ReadLight},
      TemplateSection{"audio", ReadAudio},
      TemplateSection{"animator", ReadAnimator},
      TemplateSection{"skinnedMesh", ReadSkinnedMesh},
      TemplateSection{"skeleton", ReadSkeleton},
  };
  return kSections;
}

}  // namespace engine
