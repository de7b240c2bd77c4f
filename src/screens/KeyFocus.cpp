#include "screens/KeyFocus.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycast.h"
#include "screens/LayerOderInterface.h"
#include "screens/LayerOderManager.h"

namespace tallowfen {
namespace {

using engine::Key;

bool AnyDown(const engine::Input& input, std::initializer_list<Key> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](Key k) { return input.GetKeyDown(k); });
}

// The node of the topmost panel when it takes the focus.
engine::Node* TopPanel() {
  const auto panels = LayerOderManager::GetInstance().Panels();
  if (panels.empty() || !panels.back()->TakesKeyFocus()) return nullptr;
  auto* component = dynamic_cast<engine::Component*>(panels.back());
  return component ? component->GetNode() : nullptr;
}

}  // namespace

std::vector<engine::Selectable*> KeyFocus::Candidates(engine::Node* panel) {
  std::vector<engine::Selectable*> out;
  const engine::Runtime& rt = engine::Runtime::Current();
  const glm::vec2 screen(static_cast<float>(rt.ScreenWidth()), static_cast<float>(rt.ScreenHeight()));
  for (engine::Selectable* s : panel->GetComponentsInChildren<engine::Selectable>()) {
    if (!s->IsInteractableNow()) continue;
    if (!s->GetNode()->GetComponent<engine::Button>() && !s->GetNode()->GetComponent<engine::Toggle>()) continue;
    auto* rect = s->GetNode()->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const glm::vec2 c = rect->ScreenCenter();
    if (c.x < 0.0f || c.y < 0.0f || c.x >= screen.x || c.y >= screen.y) continue;
    // Only what a tap at its centre would reach: not a button under another panel.
    const engine::Graphic* top = engine::UiRaycast(c);
    if (!top || (top->GetNode() != s->GetNode() && !top->GetNode()->IsChildOf(s->GetNode()))) continue;
    out.push_back(s);
  }
  // Reading order: rows from the top (screen y grows upwards), then from the left; a row is
  // anything within a few pixels in height.
  std::stable_sort(out.begin(), out.end(), [](engine::Selectable* a, engine::Selectable* b) {
    const glm::vec2 pa = a->GetNode()->GetComponent<engine::RectTransform>()->ScreenCenter();
    const glm::vec2 pb = b->GetNode()->GetComponent<engine::RectTransform>()->ScreenCenter();
    if (std::abs(pa.y - pb.y) > 8.0f) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return out;
}

void KeyFocus::Clear() {
  if (engine::Node* ring = ring_.Get()) engine::Destroy(ring);
  ring_ = nullptr;
  focused_ = nullptr;
}

void KeyFocus::MoveTo(engine::Selectable* target) {
  Clear();
  if (!target) return;
  focused_ = target;
  // A gold glow a little larger than the widget, drawn over it (children draw after their parent).
  engine::Node* ring = engine::Runtime::Current().GetScene().CreateNode(RingName, target->GetNode());
  auto* rect = ring->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->SetSizeDelta({24.0f, 24.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* image = ring->AddComponent<engine::Image>();
  image->sprite = "builtin/pill";
  image->color = engine::Color(1.0f, 0.85f, 0.35f, 0.45f);
  image->raycastTarget = false;
  ring_ = ring;
}

void KeyFocus::Update() {
  engine::Node* panel = TopPanel();
  if (panel != panel_.Get()) {
    Clear();
    panel_ = panel;
  }
  if (!panel) return;
  if (engine::Selectable* s = focused_.Get(); s && !s->IsInteractableNow()) Clear();

  const engine::Input& input = engine::Runtime::Current().GetInput();
  const bool next = AnyDown(input, {Key::Tab, Key::Down, Key::Right, Key::PadDown, Key::PadRight});
  const bool previous = AnyDown(input, {Key::Up, Key::Left, Key::PadUp, Key::PadLeft});
  if (next || previous) {
    const auto list = Candidates(panel);
    if (list.empty()) return;
    auto at = std::find(list.begin(), list.end(), focused_.Get());
    const auto n = static_cast<long>(list.size());
    long i = at == list.end() ? (next ? 0 : n - 1) : (at - list.begin() + (next ? 1 : n - 1)) % n;
    MoveTo(list[static_cast<std::size_t>(i)]);
    return;
  }
  if (AnyDown(input, {Key::Enter, Key::PadA})) {
    engine::Selectable* s = focused_.Get();
    if (!s || !s->IsInteractableNow()) return;
    // As a tap: the press (its sound), the release, the click.
    s->PointerDown();
    s->PointerUp();
    s->PointerClick();
  }
}

}  // namespace tallowfen
