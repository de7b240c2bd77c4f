#pragma once
// Input state for one frame, fed by the backend between frames. Screen coordinates are pixels
// with the origin at the bottom-left and y up. Pointer 0 is the mouse: it shows up both as touch
// 0 and as the primary mouse button. Fingers are pointers from 1 on, touches only. A pointer that
// is cancelled (focus lost, the system took the touch) ends in the Canceled phase, and the
// mouse's button is then no longer held but was not released either.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/AimPointer.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// Keyboard keys by what they are, the gamepad's buttons by their place on the pad (A is the
// lower face button, B the right one; the right trigger reads as a button held past half way).
enum class Key {
  Escape, Home, Space, Enter, Tab, Up, Down, Left, Right, W, A, S, D, M, P,
  PadA, PadB, PadStart, PadTrigger, PadUp, PadDown, PadLeft, PadRight,
  Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);
// The gamepad's keys (and its stick); the rest are the keyboard's.
constexpr bool IsPadKey(Key key) { return key >= Key::PadA && key < Key::Count; }

// What the player used last: the hints on screen follow it.
enum class InputDevice { Pointer, Keyboard, Pad };

class Input {
 public:
  // ---- what the game reads ----
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  // Button 0 is the primary button (pointer 0).
  bool GetMouseButton(int button) const { return button == 0 && mouseDown_; }
  bool GetMouseButtonDown(int button) const { return button == 0 && mousePressed_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mouseReleased_; }
  glm::vec2 MousePosition() const { return mousePosition_; }
  // The primary button was let go without a release this frame (focus lost, a key or pad draw
  // called off): whatever it was doing is abandoned, never finished.
  bool GetMouseButtonCanceled(int button) const { return button == 0 && mouseCanceled_; }
  // A mouse has moved without a button at least once: the pointer can hover (never on a touch
  // screen, where the position only changes while a finger is down).
  bool HasHoverPointer() const { return hoverSeen_; }

  bool GetKeyDown(Key key) const;
  bool GetKey(Key key) const;
  // The gamepad's left stick, x right and y up, each -1 … 1.
  glm::vec2 PadStick() const { return padStick_; }
  InputDevice LastDevice() const { return lastDevice_; }
  // Who holds the primary button as a draw of keys or pad (None: the mouse, a finger or nobody).
  AimDevice AimOwner() const { return aim_.Owner(); }
  // The game moved the drag's anchor to the pointer: a key or pad draw measures from there.
  void AnchorAimPointer(glm::vec2 anchor) { aim_.Anchor(anchor); }
  // Where the middle of the screen is for a key or pad draw (the backend's window size).
  void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

  // Whether the given pointer (or, with -1, the mouse) is over an interactive UI element.
  bool IsPointerOverUI(int pointerId = -1) const;
  using UiHitTest = std::function<bool(glm::vec2 screenPosition)>;
  void SetUiHitTest(UiHitTest test) { uiHitTest_ = std::move(test); }

  // ---- what the backend feeds (queued, applied at the start of the next frame) ----
  void PointerDown(int id, glm::vec2 position);
  void PointerMove(int id, glm::vec2 position);
  void PointerUp(int id, glm::vec2 position);
  void PointerCancel(int id);
  // Hover without a button (pointer 0 only moves the mouse position).
  void MouseMove(glm::vec2 position);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void PadStickMove(glm::vec2 value);
  // The gamepad went away: its buttons are let go and a draw it held is called off.
  void PadLost();
  // Forget everything held (focus lost).
  void ReleaseAll();

  // Called by the Runtime at the start of each frame.
  void BeginFrame();

  // What the feeders above queue, one event each (ReleaseAll queues a cancel, key-up or stick
  // rest for everything held), in the order fed: a replay records them and feeds them again.
  enum class EventKind { Down, Move, Up, Cancel, Hover, KeyDown, KeyUp, Stick, PadLost };
  struct Event {
    EventKind kind;
    int id;
    glm::vec2 position;
    Key key;
  };
  // Hears every event as it is queued (one listener; empty to stop).
  void SetFeedListener(std::function<void(const Event&)> listener) { feedListener_ = std::move(listener); }

 private:
  void Push(const Event& e);
  Touch* FindTouch(int id);
  // Pointer events while a key or pad draw holds the button are the mouse's or a finger's that
  // came second: they are dropped until that pointer lifts.
  bool DropForAim(const Event& e);
  void StepAimPointer();

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  glm::vec2 mousePosition_{0.0f};
  bool mouseDown_ = false;
  bool hoverSeen_ = false;
  bool mousePressed_ = false;
  bool mouseReleased_ = false;
  bool mouseCanceled_ = false;
  bool keyHeld_[kKeyCount] = {};
  bool keyPressed_[kKeyCount] = {};
  glm::vec2 padStick_{0.0f};
  InputDevice lastDevice_ = InputDevice::Pointer;
  AimPointer aim_;
  std::vector<int> droppedPointers_;
  glm::vec2 screenSize_{1080.0f, 1920.0f};
  UiHitTest uiHitTest_;
  std::function<void(const Event&)> feedListener_;
};

}  // namespace engine
