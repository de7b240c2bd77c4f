#include "engine/AimPointer.h"

namespace engine {
namespace {

glm::vec2 Rested(glm::vec2 direction) {
  const float length = glm::length(direction);
  if (length < AimPointer::kDeadZone) return glm::vec2(0.0f);
  // Diagonal keys and a stick pushed into a corner reach no farther than a straight push.
  return length > 1.0f ? direction / length : direction;
}

}  // namespace

AimPointer::Change AimPointer::Update(const Devices& devices, bool pointerBusy, glm::vec2 screenSize) {
  if (owner_ == AimDevice::None) {
    if (pointerBusy) return Change::None;
    if (devices.keyboardDrawPressed)
      owner_ = AimDevice::Keyboard;
    else if (devices.padDrawPressed)
      owner_ = AimDevice::Pad;
    else
      return Change::None;
    // The middle of the screen: the shooting view keeps its buttons away from there.
    anchor_ = screenSize * 0.5f;
    position_ = anchor_;
    direction_ = glm::vec2(0.0f);
    return Change::Down;
  }
  const bool keyboard = owner_ == AimDevice::Keyboard;
  if (!(keyboard ? devices.keyboardDraw : devices.padDraw)) {
    owner_ = AimDevice::None;
    return Change::Up;
  }
  const glm::vec2 direction = Rested(keyboard ? devices.keyboardDirection : devices.padDirection);
  if (direction == direction_) return Change::None;
  // A new direction (or none: back to the anchor, and the aim holds where it is).
  direction_ = direction;
  position_ = anchor_ + direction * kReach * screenSize.y;
  return Change::Move;
}

bool AimPointer::Cancel() {
  if (owner_ == AimDevice::None) return false;
  owner_ = AimDevice::None;
  direction_ = glm::vec2(0.0f);
  return true;
}

}  // namespace engine
