#pragma once
// Routes the pointers to the UI once per frame. A press goes to the first widget (Selectable)
// above the topmost graphic hit, whether it is interactable or not (a disabled button still
// swallows the touch); a release on the same widget is a click. A press that moves more than
// dragThreshold pixels sideways inside a page view becomes a drag of that view instead.
// With a mouse, the interactable widget under the pointer is marked hovered while no button is down.
// The first canvas to wake creates one, and installs the UI hit test into Input.

#include <map>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class PageView;
class Selectable;

class UiEventSystem : public Component {
 public:
  float dragThreshold = 10.0f;  // pixels

  // The scene's event system, created (on a root node "EventSystem") when there is none.
  static UiEventSystem* Ensure();
  static UiEventSystem* Current();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Press {
    Handle<Selectable> target;
    Handle<PageView> pageView;
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
    bool dragging = false;
  };
  void Began(int id, glm::vec2 p);
  void Moved(int id, glm::vec2 p);
  void Ended(int id, glm::vec2 p, bool canceled);
  void UpdateHover();
  std::map<int, Press> presses_;
  Handle<Selectable> hovered_;
};

}  // namespace engine
