#pragma once
// Something a canvas draws: an image or a text. Raycast targets take part in hit-testing (clicks
// and "is the pointer over UI"); a graphic draws and hits only while it is enabled on an active
// node under a canvas.

#include "engine/AnimatedProperties.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component, public AnimatedColour {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  Color& AnimatedColor() override { return color; }
  bool raycastTarget = true;

  void SetAlpha(float alpha) { color.a = alpha; }
  RectTransform* Rect() const { return GetComponent<RectTransform>(); }

 protected:
  void Awake() override;
};

}  // namespace engine
