#pragma once
// What a clip's curves drive on a component beyond its node's transform. The UI toolkit's
// graphics, rectangles and images sit above the engine's core, which knows them only by these
// faces: a colour ("color", "alpha": a graphic's or a mesh's), an anchored position, a fill.

#include <glm/glm.hpp>

#include "engine/Color.h"

namespace engine {

class AnimatedColour {
 public:
  virtual ~AnimatedColour() = default;
  virtual Color& AnimatedColor() = 0;
};

class AnimatedAnchor {
 public:
  virtual ~AnimatedAnchor() = default;
  virtual void AnimateAnchoredPosition(glm::vec2 position) = 0;
};

class AnimatedFill {
 public:
  virtual ~AnimatedFill() = default;
  virtual void AnimateFillAmount(float amount) = 0;
};

}  // namespace engine
