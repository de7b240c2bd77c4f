#pragma once
// Input state for one frame, fed by the backend between frames. Screen coordinates are pixels
// with the origin at the bottom-left and y up. Pointer 0 is the mouse: it shows up both as touch
// 0 and as the primary mouse button. Fingers are pointers from 1 on, touches only. A pointer that
// is cancelled (focus lost, the system took the touch) ends in the Canceled phase, and the
// mouse's button is then no longer held but was not released either.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Home };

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
  // A mouse has moved without a button at least once: the pointer can hover (never on a touch
  // screen, where the position only changes while a finger is down).
  bool HasHoverPointer() const { return hoverSeen_; }

  bool GetKeyDown(Key key) const;
  bool GetKey(Key key) const;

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
  // Forget everything held (focus lost).
  void ReleaseAll();

  // Called by the Runtime at the start of each frame.
  void BeginFrame();

 private:
  enum class EventKind { Down, Move, Up, Cancel, Hover, KeyDown, KeyUp };
  struct Event {
    EventKind kind;
    int id;
    glm::vec2 position;
    Key key;
  };
  Touch* FindTouch(int id);

  std::vector<Event> queue_;
  std::vector<Touch> touches_;
  glm::vec2 mousePosition_{0.0f};
  bool mouseDown_ = false;
  bool hoverSeen_ = false;
  bool mousePressed_ = false;
  bool mouseReleased_ = false;
  bool keyHeld_[2] = {false, false};
  bool keyPressed_[2] = {false, false};
  UiHitTest uiHitTest_;
};

}  // namespace engine
