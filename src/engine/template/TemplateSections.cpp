/*
 * Lists the sections in one constant table that pairs each key with its reader. The order of the
 * rows matters where one part looks for what another has added, as the mask does with the page
 * view's.
 */
#include "engine/template/TemplateSections.h"

#include <array>

#include "engine/template/TemplateAnimation.h"
#include "engine/template/TemplateAudio.h"
#include "engine/template/TemplatePhysics.h"
#include "engine/template/TemplateRender.h"
#include "engine/template/TemplateUi.h"

namespace engine {

std::span<const TemplateSection> TemplateSections() {
  // Static storage keeps the returned span valid after the call. An exclusion is written on one
  // row of the pair only, the later one.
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
