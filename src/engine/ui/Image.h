#pragma once
// A rectangle of colour, optionally with a sprite (a picture, by path relative to the assets
// folder) multiplied in, optionally only partly filled (a radial fill drives a countdown ring).

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360
// 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic, public AnimatedFill {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;  // 0 … 1, used when type is Filled
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetFillAmount(float amount);
  void AnimateFillAmount(float amount) override { SetFillAmount(amount); }
};

}  // namespace engine
