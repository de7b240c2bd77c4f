/*
 * A tap takes several calls: the first one on a button only notes it and where it stands, later
 * ones add up its time at rest, and the tap itself starts the pause that Pausing then counts down.
 */
#include "game/AutoPress.h"

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace tallowfen {

bool AutoPress::Pausing(float dt) {
  if (wait_ <= 0.0f) return false;
  wait_ -= dt;
  return true;
}

bool AutoPress::Press(engine::Node* widget, float dt) {
  if (!widget || !widget->ActiveInHierarchy() || widget->IsDestroyRequested()) return false;
  const auto* selectable = widget->GetComponent<engine::Selectable>();
  if (selectable && !selectable->IsInteractableNow()) return false;
  const auto* rect = widget->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const glm::vec2 at = rect->ScreenCenter();
  // Another widget, or a shift of more than 0.5, starts the count again from zero, and this
  // frame's dt is not added.
  if (widget != aim_.Get() || glm::distance(at, aimAt_) > 0.5f) {
    aim_ = widget;
    aimAt_ = at;
    steady_ = 0.0f;
    return false;
  }
  steady_ += dt;
  if (steady_ < ReadScreen) return false;
  engine::Input& input = engine::Runtime::Current().GetInput();
  input.PointerDown(0, at);
  input.PointerUp(0, at);  // the input holds the release for the next frame
  ++presses_;
  aim_.Reset();
  wait_ = AfterPress;
  return true;
}

}  // namespace tallowfen
