/*
 * Turns pushed events into state that holds for one frame. PointerDown, KeyDown and the like only
 * queue an event; BeginFrame clears the one-frame flags, replays the queue in order into touches,
 * mouse, keys and stick, and ends with StepAimPointer, which lets keys or a pad act as the mouse
 * button. Queries therefore see nothing of an event before the next BeginFrame. While keys or pad
 * own the aim, DropForAim keeps new pointers out.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const { return keyPressed_[static_cast<int>(key)]; }
bool Input::GetKey(Key key) const { return keyHeld_[static_cast<int>(key)]; }

// A negative id asks about the mouse. A touch that ended this frame still answers, since it stays
// in touches_ until the next BeginFrame; an unknown id gives false.
bool Input::IsPointerOverUI(int pointerId) const {
  if (!uiHitTest_) return false;
  if (pointerId < 0) return uiHitTest_(mousePosition_);
  for (const auto& t : touches_)
    if (t.fingerId == pointerId) return uiHitTest_(t.position);
  return false;
}

// The listener hears each event once, as it is pushed, even one that BeginFrame later drops or
// puts off.
void Input::Push(const Event& e) {
  queue_.push_back(e);
  if (feedListener_) feedListener_(e);
}

// Key::Escape is mere filler here: BeginFrame reads the key only for KeyDown and KeyUp.
void Input::PointerDown(int id, glm::vec2 p) { Push({EventKind::Down, id, p, Key::Escape}); }
void Input::PointerMove(int id, glm::vec2 p) { Push({EventKind::Move, id, p, Key::Escape}); }
void Input::PointerUp(int id, glm::vec2 p) { Push({EventKind::Up, id, p, Key::Escape}); }
void Input::PointerCancel(int id) { Push({EventKind::Cancel, id, {}, Key::Escape}); }
void Input::MouseMove(glm::vec2 p) { Push({EventKind::Hover, 0, p, Key::Escape}); }
void Input::KeyDown(Key key) { Push({EventKind::KeyDown, 0, {}, key}); }
void Input::KeyUp(Key key) { Push({EventKind::KeyUp, 0, {}, key}); }
void Input::PadStickMove(glm::vec2 v) { Push({EventKind::Stick, 0, v, Key::Escape}); }
void Input::PadLost() { Push({EventKind::PadLost, 0, {}, Key::Escape}); }

void Input::ReleaseAll() {
  for (const auto& t : touches_) Push({EventKind::Cancel, t.fingerId, {}, Key::Escape});
  // A key or pad draw is called off before its keys are let go, so letting go is no release.
  for (int id : droppedPointers_) Push({EventKind::Cancel, id, {}, Key::Escape});
  // A key or pad draw holds the mouse button without a touch, so pointer 0 needs its own cancel
  // unless a loop above has queued one.
  if (aim_.Owner() != AimDevice::None && !FindTouch(0) &&
      std::find(droppedPointers_.begin(), droppedPointers_.end(), 0) == droppedPointers_.end())
    Push({EventKind::Cancel, 0, {}, Key::Escape});
  for (int k = 0; k < kKeyCount; ++k)
    if (keyHeld_[k]) Push({EventKind::KeyUp, 0, {}, static_cast<Key>(k)});
  if (padStick_ != glm::vec2(0.0f)) Push({EventKind::Stick, 0, {}, Key::Escape});
}

Touch* Input::FindTouch(int id) {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  // Last frame's ended touches are gone; the rest hold still until an event says otherwise.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
  }
  mousePressed_ = false;
  mouseReleased_ = false;
  mouseCanceled_ = false;
  for (bool& pressed : keyPressed_) pressed = false;

  // A press and its release within one frame would hide the press: the release (and whatever
  // follows it) waits for the next frame.
  std::vector<Event> later;
  // Ids that began in this pass. With Down and Up of id 1 queued together, Down applies now and Up
  // moves to later; next frame the list starts empty, so Up ends the touch.
  std::vector<int> begunNow;
  bool deferring = false;
  for (const Event& e : queue_) {
    // Everything after the put-off release waits too, other pointers and keys included, so the
    // order of events is kept.
    if (deferring) {
      later.push_back(e);
      continue;
    }
    if (DropForAim(e)) continue;
    switch (e.kind) {
      case EventKind::Down: {
        if (Touch* t = FindTouch(e.id)) {
          t->deltaPosition = e.position - t->position;
          t->position = e.position;
        } else {
          touches_.push_back({e.id, e.position, {0.0f, 0.0f}, TouchPhase::Began});
          begunNow.push_back(e.id);
        }
        lastDevice_ = InputDevice::Pointer;
        if (e.id == 0) {
          // A second Down while the button is held moves the mouse but is no new press.
          if (!mouseDown_) mousePressed_ = true;
          mouseDown_ = true;
          mousePosition_ = e.position;
        }
        break;
      }
      case EventKind::Move: {
        if (Touch* t = FindTouch(e.id)) {
          // Moves within a frame add up: x from 10 to 15 to 12 gives 5 - 3 = 2.
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        if (e.id == 0) mousePosition_ = e.position;
        break;
      }
      case EventKind::Up:
      case EventKind::Cancel: {
        if (std::find(begunNow.begin(), begunNow.end(), e.id) != begunNow.end()) {
          deferring = true;
          later.push_back(e);
          break;
        }
        if (Touch* t = FindTouch(e.id)) {
          if (e.kind == EventKind::Up) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
          }
          t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        // aim_.Cancel() stands first in the test below so that it runs even when mouseDown_ is
        // set.
        if (e.id == 0 && e.kind == EventKind::Cancel) {
          // Called off, not let go: what the button was doing is abandoned.
          if (aim_.Cancel() || mouseDown_) mouseCanceled_ = true;
          mouseDown_ = false;
        } else if (e.id == 0 && mouseDown_) {
          // An Up that finds the button already up, as after a cancel, reports no release.
          mouseDown_ = false;
          mouseReleased_ = true;
          mousePosition_ = e.position;
        }
        break;
      }
      case EventKind::Hover:
        // A mouse nudged during a key draw does not move its pointer.
        if (aim_.Owner() == AimDevice::None) mousePosition_ = e.position;
        hoverSeen_ = true;
        break;
      case EventKind::KeyDown: {
        const int k = static_cast<int>(e.key);
        if (!keyHeld_[k]) keyPressed_[k] = true;
        keyHeld_[k] = true;
        lastDevice_ = IsPadKey(e.key) ? InputDevice::Pad : InputDevice::Keyboard;
        break;
      }
      // keyPressed_ stays set, so a key tapped within one frame still reads as pressed though no
      // longer held; unlike a touch, it needs no delay.
      case EventKind::KeyUp: keyHeld_[static_cast<int>(e.key)] = false; break;
      case EventKind::Stick:
        padStick_ = e.position;
        // A stick resting inside the dead zone is stored but does not take lastDevice_ from the
        // device in use.
        if (glm::length(e.position) >= AimPointer::kDeadZone) lastDevice_ = InputDevice::Pad;
        break;
      case EventKind::PadLost:
        for (int k = 0; k < kKeyCount; ++k)
          if (IsPadKey(static_cast<Key>(k))) keyHeld_[k] = false;
        padStick_ = glm::vec2(0.0f);
        // The owner is tested first, so losing the pad leaves a keyboard draw running.
        if (aim_.Owner() == AimDevice::Pad && aim_.Cancel()) {
          mouseDown_ = false;
          mouseCanceled_ = true;
        }
        break;
    }
  }
  queue_ = std::move(later);
  // Runs after the queue because it reads the keys, stick and mouse flags this frame's events have
  // just set.
  StepAimPointer();
}

// True means BeginFrame skips the event. A pointer that went down during a key or pad draw stays
// dropped until its own Up or Cancel, even if the draw ends sooner; otherwise its late Up could
// release a button it never pressed.
bool Input::DropForAim(const Event& e) {
  const bool pointer =
      e.kind == EventKind::Down || e.kind == EventKind::Move || e.kind == EventKind::Up || e.kind == EventKind::Cancel;
  if (!pointer) return false;
  auto dropped = std::find(droppedPointers_.begin(), droppedPointers_.end(), e.id);
  if (dropped != droppedPointers_.end()) {
    if (e.kind == EventKind::Up || e.kind == EventKind::Cancel) droppedPointers_.erase(dropped);
    // A focus loss cancels everything: the key draw too, which a cancel of pointer 0 reaches.
    return !(e.kind == EventKind::Cancel && e.id == 0);
  }
  if (aim_.Owner() == AimDevice::None || FindTouch(e.id)) return false;
  if (e.kind == EventKind::Down) droppedPointers_.push_back(e.id);
  return !(e.kind == EventKind::Cancel && e.id == 0);
}

// Feeds keys and pad to aim_ and plays its answer back as mouse state. The mouse flags count as
// busy only while nobody owns the aim, because a draw sets mouseDown_ itself.
void Input::StepAimPointer() {
  auto held = [this](Key k) { return keyHeld_[static_cast<int>(k)]; };
  auto pressed = [this](Key k) { return keyPressed_[static_cast<int>(k)]; };
  auto axis = [&](Key plus, Key plus2, Key minus, Key minus2) {
    // Two keys for one direction count once and opposite ones cancel: Right with D gives 1, Right
    // with A gives 0.
    return (held(plus) || held(plus2) ? 1.0f : 0.0f) - (held(minus) || held(minus2) ? 1.0f : 0.0f);
  };
  AimPointer::Devices d;
  d.keyboardDraw = held(Key::Space) || held(Key::Enter);
  d.keyboardDrawPressed = pressed(Key::Space) || pressed(Key::Enter);
  d.keyboardDirection = {axis(Key::Right, Key::D, Key::Left, Key::A), axis(Key::Up, Key::W, Key::Down, Key::S)};
  d.padDraw = held(Key::PadA) || held(Key::PadTrigger);
  d.padDrawPressed = pressed(Key::PadA) || pressed(Key::PadTrigger);
  // Stick and direction buttons are summed without a clamp, so 0.8 on the stick plus PadRight
  // gives 1.8.
  d.padDirection = padStick_ + glm::vec2(axis(Key::PadRight, Key::PadRight, Key::PadLeft, Key::PadLeft),
                                         axis(Key::PadUp, Key::PadUp, Key::PadDown, Key::PadDown));
  // The draw is taken while the mouse holds it (or lifted this frame) or a finger is down.
  const bool busy = (aim_.Owner() == AimDevice::None && (mouseDown_ || mouseReleased_ || mouseCanceled_)) ||
                    !touches_.empty() || !droppedPointers_.empty();
  switch (aim_.Update(d, busy, screenSize_)) {
    case AimPointer::Change::None: break;
    case AimPointer::Change::Down:
      mouseDown_ = true;
      mousePressed_ = true;
      mousePosition_ = aim_.Position();
      break;
    case AimPointer::Change::Move: mousePosition_ = aim_.Position(); break;
    case AimPointer::Change::Up:
      mouseDown_ = false;
      mouseReleased_ = true;
      break;
  }
}

}  // namespace engine
