#pragma once
// Keyboard and pad focus on the topmost panel: Tab, the arrow keys or the d-pad move a ring
// through its buttons and switches (top to bottom, then left to right), and Enter or the pad's A
// presses the one with the ring, as a tap would. The round's own HUD takes no focus: there Enter
// and Space draw the bow. Nothing is focused until a focus key is first pressed on a panel, and
// the focus is dropped when another panel comes to the top.

#include <vector>

#include "core/BaseAllSceneSingleton.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace tallowfen {

class LayerOderInterface;

class KeyFocus : public BaseAllSceneSingleton<KeyFocus> {
 public:
  // The name of the ring drawn over the focused widget (a child of its node).
  static constexpr const char* RingName = "keyFocus";

  engine::Selectable* Focused() const { return focused_.Get(); }

 protected:
  void Update() override;

 private:
  // What a finger could press on the panel now, in reading order.
  static std::vector<engine::Selectable*> Candidates(engine::Node* panel);
  void MoveTo(engine::Selectable* target);
  void Clear();

  engine::Handle<engine::Selectable> focused_;
  engine::Handle<engine::Node> ring_;
  engine::Handle<engine::Node> panel_;
};

}  // namespace tallowfen
