#pragma once
// A screen or panel that answers the back key. The topmost one on LayerOderManager's stack
// gets the key.

namespace tallowfen {

class LayerOderInterface {
 public:
  virtual ~LayerOderInterface() = default;
  virtual void OnBack() = 0;
  // Whether the keyboard's and pad's focus moves through this screen's buttons when it is on
  // top (the round's HUD says no: there Enter and Space draw the bow).
  virtual bool TakesKeyFocus() const { return true; }
};

}  // namespace tallowfen
