/*
 * Turns each frame's touches into press, drag and click calls on widgets, and the mouse position
 * into hover. The acting instance sits in a Runtime global slot, and an instance that is not in
 * the slot does nothing in Update. Each finger has a Press, stored by id from Began until Ended,
 * whose handles fix the widget and page view at touch-down. Moved may hand the press over to the
 * page view; Ended then finishes it as a drag, a cancel or a click.
 */
#include "engine/ui/UiEventSystem.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycast.h"

namespace engine {
namespace {

struct EventSystemSlot {
  Handle<UiEventSystem> current;
};

// Climbs from the node itself to the root; a disabled component is passed over and the search goes
// on above it.
template <typename T>
T* FirstInAncestors(Node* node) {
  for (Node* n = node; n; n = n->Parent())
    for (T* c : n->GetComponents<T>())
      if (c->Enabled()) return c;
  return nullptr;
}

Selectable* SelectableAt(glm::vec2 p) {
  Graphic* g = UiRaycast(p);
  return g ? FirstInAncestors<Selectable>(g->GetNode()) : nullptr;
}

}  // namespace

UiEventSystem* UiEventSystem::Current() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  auto* slot = rt->FindGlobal<EventSystemSlot>();
  return slot ? slot->current.Get() : nullptr;
}

UiEventSystem* UiEventSystem::Ensure() {
  if (UiEventSystem* existing = Current()) return existing;
  Node* node = Node::Create("EventSystem");
  node->dontDestroyOnLoad = true;
  return node->AddComponent<UiEventSystem>();
}

void UiEventSystem::Awake() {
  auto& slot = Runtime::Current().Global<EventSystemSlot>();
  if (slot.current && slot.current.Get() != this) return;  // the scene keeps its first one
  slot.current = this;
  Runtime::Current().GetInput().SetUiHitTest([](glm::vec2 p) { return IsScreenPointOverUi(p); });
}

// A surplus instance returns early here, so its destruction leaves the slot and the hit test of
// the current one in place.
void UiEventSystem::OnDestroy() {
  Runtime& rt = Runtime::Current();
  auto* slot = rt.FindGlobal<EventSystemSlot>();
  if (!slot || slot->current.Get() != this) return;
  slot->current.Reset();
  rt.GetInput().SetUiHitTest(nullptr);
}

void UiEventSystem::Update() {
  if (Current() != this) return;
  // A copy: a click handler may change the scene, even feed input.
  const std::vector<Touch> touches = Runtime::Current().GetInput().Touches();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began: Began(t.fingerId, t.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Moved(t.fingerId, t.position); break;
      case TouchPhase::Ended: Ended(t.fingerId, t.position, false); break;
      case TouchPhase::Canceled: Ended(t.fingerId, t.position, true); break;
    }
  }
  UpdateHover();
}

// Runs after the touches, so it sees what their handlers changed. While button 0 is held `now`
// stays null, which drops the hover for the length of a press. A non-interactable widget on top
// gives no hover, and nothing beneath it is tried.
void UiEventSystem::UpdateHover() {
  const Input& input = Runtime::Current().GetInput();
  Selectable* now = nullptr;
  if (input.HasHoverPointer() && !input.GetMouseButton(0)) {
    now = SelectableAt(input.MousePosition());
    if (now && !now->IsInteractableNow()) now = nullptr;
  }
  Selectable* before = hovered_.Get();
  if (before == now) return;
  if (before) before->SetHovered(false);
  if (now) now->SetHovered(true);
  hovered_ = now;
}

void UiEventSystem::Began(int id, glm::vec2 p) {
  Press press;
  press.start = press.last = p;
  Graphic* g = UiRaycast(p);
  if (g) {
    press.target = FirstInAncestors<Selectable>(g->GetNode());
    press.pageView = FirstInAncestors<PageView>(g->GetNode());
  }
  // Stored even when nothing was hit: both handles are then empty, and the later phases of this
  // finger have no effect.
  presses_[id] = press;
  if (Selectable* s = press.target.Get(); s && s->IsInteractableNow()) s->PointerDown();
}

void UiEventSystem::Moved(int id, glm::vec2 p) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  PageView* view = press.pageView.Get();
  // Only sideways travel counts. With a threshold of 10 and a start at x = 100, x = 110 is still a
  // press; x = 111 starts the drag with Drag(11), and a following x = 115 sends Drag(4).
  if (view && !press.dragging && std::fabs(p.x - press.start.x) > dragThreshold) {
    press.dragging = true;
    if (Selectable* s = press.target.Get()) s->PointerCancel();
    // With the target gone, the release cannot also click the widget.
    press.target.Reset();
    view->BeginDrag();
    view->Drag(p.x - press.start.x);
  } else if (view && press.dragging) {
    view->Drag(p.x - press.last.x);
  }
  press.last = p;
}

void UiEventSystem::Ended(int id, glm::vec2 p, bool canceled) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  // Applies the final position first, so a release that jumps past the threshold ends as a drag,
  // not a click.
  Moved(id, p);
  // Copied and erased before any widget is called, so a handler that changes the presses cannot
  // invalidate what is used below.
  Press press = it->second;
  presses_.erase(id);
  if (press.dragging) {
    if (PageView* view = press.pageView.Get()) view->EndDrag();
    return;
  }
  Selectable* s = press.target.Get();
  if (!s) return;
  if (canceled) {
    s->PointerCancel();
    return;
  }
  // Read before PointerUp, which may change the pressed state.
  const bool wasPressed = s->IsPressed();
  s->PointerUp();
  if (wasPressed && s->IsInteractableNow() && SelectableAt(p) == s) s->PointerClick();
}

}  // namespace engine
