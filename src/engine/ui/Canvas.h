#pragma once
// The root of a UI: a screen-space overlay whose rect covers the screen. Its units are reference
// units that scale with the screen like a typical canvas scaler:
//   MatchWidthOrHeight (the default, with match 0): the reference width spans the screen width,
//     so a portrait layout always fits across; match 1 does the same for height, values between
//     blend the two (on a log scale).
//   Expand: the whole reference rectangle stays visible (scale = min of the two ratios).
//   Shrink: the reference rectangle covers the screen (scale = max of the two ratios).
// Canvases draw in increasing sortingOrder (equal ones in the order they were enabled), their
// elements in sibling order, children after their parent.

#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;
  int sortingOrder = 0;

  // Screen pixels per canvas unit.
  float ScaleFactor(glm::vec2 screenSize) const;
  float ScaleFactor() const;
  // The canvas rect's size in canvas units (the screen divided by the scale factor).
  glm::vec2 CanvasSize() const;
  // Screen pixels of a point in the canvas node's local space (its origin is the screen centre).
  glm::vec2 CanvasToScreen(glm::vec2 local) const;
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
  glm::vec2 ScreenSize() const;

  // A canvas inside another canvas counts as part of the outer one.
  bool IsRootCanvas() const;
  // Enabled root canvases on active nodes, in draw order.
  static std::vector<Canvas*> RootCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
