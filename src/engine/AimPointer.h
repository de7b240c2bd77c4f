#pragma once
// The keyboard's and the gamepad's draw, played as pointer 0 held down: a draw key held is the
// primary button held, a direction held puts the pointer a fixed reach from where the drag is
// anchored (the stick: that far times how far it is pushed), so the aim turns as a drag that
// far from its anchor turns it, and letting go of the draw key is the release. Only the primary
// button and the mouse position carry it, never a touch, so the UI does not take it for a click.
// The first device to press owns the draw until it lets go; a pointer already held keeps it.

#include <glm/glm.hpp>

namespace engine {

enum class AimDevice { None, Keyboard, Pad };

class AimPointer {
 public:
  struct Devices {
    bool keyboardDraw = false;         // a keyboard draw key is held
    bool keyboardDrawPressed = false;  // … or went down this frame
    glm::vec2 keyboardDirection{0.0f};
    bool padDraw = false;
    bool padDrawPressed = false;
    glm::vec2 padDirection{0.0f};
  };
  enum class Change { None, Down, Move, Up };

  // One frame's decision. `pointerBusy`: the mouse or a finger holds pointer 0 already.
  Change Update(const Devices& devices, bool pointerBusy, glm::vec2 screenSize);
  // Let go without a release (focus lost, the owning pad unplugged): true if it was drawing.
  bool Cancel();
  // The drag's anchor moved (the aim reached its limit): a direction held from now on is
  // measured from there.
  void Anchor(glm::vec2 anchor) {
    if (owner_ != AimDevice::None) anchor_ = anchor;
  }

  AimDevice Owner() const { return owner_; }
  glm::vec2 Position() const { return position_; }

  // How far a held direction puts the pointer from the anchor, as a share of the screen's
  // height: a firm drag of a quarter of the screen.
  static constexpr float kReach = 0.25f;
  // A stick pushed less than this rests (a worn stick never sits at 0 exactly).
  static constexpr float kDeadZone = 0.2f;

 private:
  AimDevice owner_ = AimDevice::None;
  glm::vec2 anchor_{0.0f};
  glm::vec2 position_{0.0f};
  glm::vec2 direction_{0.0f};
};

}  // namespace engine
