#pragma once
// A screen or panel that answers the back key. The topmost one on LayerOderManager's stack
// gets the key.

namespace tallowfen {

class LayerOderInterface {
 public:
  virtual ~LayerOderInterface() = default;
  virtual void OnBack() = 0;
};

}  // namespace tallowfen
