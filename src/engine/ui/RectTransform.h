#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle:
//   anchors    two points in the parent's rect (0 … 1 each axis); apart, they stretch the element
//   pivot      the point of the element (0 … 1) that its position refers to and it scales about
//   anchored position  offset of the pivot from the anchor reference point, in canvas units
//   size delta the element's size minus the anchors' span
// The node's local position is kept in step: moving the node moves the anchored position, and a
// change of the parent's size (the screen was resized) keeps the anchored position.
// Canvas units are the canvas's reference units (1080 × 1920 by default).

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/AnimatedProperties.h"
#include "engine/Component.h"
#include "engine/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component, public AnimatedAnchor {
 public:
  void AnimateAnchoredPosition(glm::vec2 position) override { SetAnchoredPosition(position); }
  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  glm::vec2 Pivot() const { return pivot_; }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  // Sets the size delta so that the rect has this size with the current anchors.
  void SetSize(glm::vec2 size);

  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);
  glm::vec3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(const glm::vec3& p);

  // Size in canvas units.
  glm::vec2 Size() const;
  // The rect in the node's local space (the pivot at the origin).
  Rect LocalRect() const;

  RectTransform* ParentRect() const;
  // The root canvas this element belongs to; null when it is under none.
  Canvas* GetCanvas() const;

  // Corners on the screen in pixels (bottom-left, bottom-right, top-right, top-left), rotation and
  // scale of the nodes included; all zero when not under a canvas.
  std::array<glm::vec2, 4> ScreenCorners() const;
  Rect ScreenRect() const;  // axis-aligned bounds of the corners
  glm::vec2 ScreenCenter() const;
  bool ContainsScreenPoint(glm::vec2 p) const;

  // Keeps the node's local position in step with the layout (see the header comment). Called by
  // every read above; the UI passes call it top-down before they walk.
  void Sync() const;

 private:
  glm::vec2 AnchorReference() const;

  // Where this rectangle hangs: its parent's rectangle, and its own canvas when it is a root
  // canvas's. Every layout read climbs through them, so they are looked up once and kept while
  // the scene's structure stays the same.
  struct Links {
    std::uint64_t version = ~std::uint64_t{0};
    const Node* node = nullptr;
    RectTransform* parent = nullptr;
    Canvas* rootCanvas = nullptr;
  };
  const Links& Linked() const;
  mutable Links links_;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec3 anchored_{0.0f};
  mutable glm::vec3 lastLocal_{0.0f};
  mutable bool synced_ = false;
};

// The node's RectTransform, added when it has none.
RectTransform* EnsureRectTransform(Node* node);

}  // namespace engine
