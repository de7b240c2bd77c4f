#pragma once
// The animation sections of a template node: the animator (a state machine of keyframed clips)
// and the skeletal 2D player.

#include <memory>

#include "engine/AnimatorController.h"
#include "engine/SkeletonAnimation.h"
#include "engine/template/TemplatePart.h"
#include "engine/template/TemplateReader.h"

namespace engine {

struct AnimatorPart : TemplatePart {
  std::shared_ptr<const AnimatorController> controller;
  void Attach(const TemplateAttach& at) const override;
};

struct SkeletonPart : TemplatePart {
  std::shared_ptr<const SkeletonData> data;
  void Attach(const TemplateAttach& at) const override;
};

void ReadAnimator(const TemplateReader& value, TemplateParts& out);
void ReadSkeleton(const TemplateReader& value, TemplateParts& out);

}  // namespace engine
