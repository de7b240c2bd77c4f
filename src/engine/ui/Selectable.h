#pragma once
// The base of the widgets a pointer works: interactable flag, a pointer-down notification (the
// button sound hangs there) and a colour tint of the graphic on the same node (normal, pressed,
// disabled, and hovered by a mouse) that the draw list applies.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Selectable : public Component {
 public:
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  // A little brighter: the widget under a mouse that could press it.
  Color hoveredColor{1.14f, 1.14f, 1.14f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Fired when a pointer goes down on an interactable widget.
  UiEvent<> onPointerDown;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and on an active node: it reacts to the pointer.
  bool IsInteractableNow() const { return interactable_ && IsActiveAndEnabled(); }
  bool IsPressed() const { return pressed_; }
  bool IsHovered() const { return hovered_; }
  // Set by the UI event system as the mouse comes and goes.
  void SetHovered(bool hovered) { hovered_ = hovered; }

  // The tint the draw list multiplies into the graphic of this node.
  Color CurrentTint() const;
  Graphic* TargetGraphic() const;

  // Called by the UI event system.
  virtual void PointerDown();
  virtual void PointerUp();
  // A press and a release on this same widget.
  virtual void PointerClick() {}
  // The press went elsewhere (the pointer left to drag a scroll view, or was cancelled).
  virtual void PointerCancel() { pressed_ = false; }

 protected:
  void OnDisable() override {
    pressed_ = false;
    hovered_ = false;
  }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
