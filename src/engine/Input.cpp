#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const { return keyPressed_[static_cast<int>(key)]; }
bool Input::GetKey(Key key) const { return keyHeld_[static_cast<int>(key)]; }

bool Input::IsPointerOverUI(int pointerId) const {
  if (!uiHitTest_) return false;
  if (pointerId < 0) return uiHitTest_(mousePosition_);
  for (const auto& t : touches_)
    if (t.fingerId == pointerId) return uiHitTest_(t.position);
  return false;
}

void Input::PointerDown(int id, glm::vec2 p) { queue_.push_back({EventKind::Down, id, p, Key::Escape}); }
void Input::PointerMove(int id, glm::vec2 p) { queue_.push_back({EventKind::Move, id, p, Key::Escape}); }
void Input::PointerUp(int id, glm::vec2 p) { queue_.push_back({EventKind::Up, id, p, Key::Escape}); }
void Input::PointerCancel(int id) { queue_.push_back({EventKind::Cancel, id, {}, Key::Escape}); }
void Input::MouseMove(glm::vec2 p) { queue_.push_back({EventKind::Hover, 0, p, Key::Escape}); }
void Input::KeyDown(Key key) { queue_.push_back({EventKind::KeyDown, 0, {}, key}); }
void Input::KeyUp(Key key) { queue_.push_back({EventKind::KeyUp, 0, {}, key}); }

void Input::ReleaseAll() {
  for (const auto& t : touches_) queue_.push_back({EventKind::Cancel, t.fingerId, {}, Key::Escape});
  for (int k = 0; k < 2; ++k)
    if (keyHeld_[k]) queue_.push_back({EventKind::KeyUp, 0, {}, static_cast<Key>(k)});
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
  keyPressed_[0] = keyPressed_[1] = false;

  // A press and its release within one frame would hide the press: the release (and whatever
  // follows it) waits for the next frame.
  std::vector<Event> later;
  std::vector<int> begunNow;
  bool deferring = false;
  for (const Event& e : queue_) {
    if (deferring) {
      later.push_back(e);
      continue;
    }
    switch (e.kind) {
      case EventKind::Down: {
        if (Touch* t = FindTouch(e.id)) {
          t->deltaPosition = e.position - t->position;
          t->position = e.position;
        } else {
          touches_.push_back({e.id, e.position, {0.0f, 0.0f}, TouchPhase::Began});
          begunNow.push_back(e.id);
        }
        if (e.id == 0) {
          if (!mouseDown_) mousePressed_ = true;
          mouseDown_ = true;
          mousePosition_ = e.position;
        }
        break;
      }
      case EventKind::Move: {
        if (Touch* t = FindTouch(e.id)) {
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
        if (e.id == 0 && mouseDown_) {
          mouseDown_ = false;
          // A cancelled press is no release: nothing acts on it as on a let-go.
          if (e.kind == EventKind::Up) {
            mouseReleased_ = true;
            mousePosition_ = e.position;
          }
        }
        break;
      }
      case EventKind::Hover:
        mousePosition_ = e.position;
        hoverSeen_ = true;
        break;
      case EventKind::KeyDown: {
        const int k = static_cast<int>(e.key);
        if (!keyHeld_[k]) keyPressed_[k] = true;
        keyHeld_[k] = true;
        break;
      }
      case EventKind::KeyUp: keyHeld_[static_cast<int>(e.key)] = false; break;
    }
  }
  queue_ = std::move(later);
}

}  // namespace engine
