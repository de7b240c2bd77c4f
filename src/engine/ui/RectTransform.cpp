/*
 * Turns anchors, pivot, size delta and anchored position into a node's local position, and from
 * there into screen corners. Sizes are computed on demand by climbing parent rectangles until a
 * root canvas or a missing parent ends the climb. Sync is the meeting point of layout and node: it
 * either adopts a position set on the node or writes the one the layout wants. Setters that change
 * the layout therefore call it both before and after the change.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

bool IsRootCanvasNode(const Node* node) {
  const Canvas* c = node->GetComponent<Canvas>();
  return c && c->IsRootCanvas();
}

}  // namespace

RectTransform* EnsureRectTransform(Node* node) {
  if (!node) return nullptr;
  if (auto* rt = node->GetComponent<RectTransform>()) return rt;
  return node->AddComponent<RectTransform>();
}

const RectTransform::Links& RectTransform::Linked() const {
  const Node* node = GetNode();
  const std::uint64_t version = node->GetScene().StructureVersion();
  // The node is compared along with the version, so links found for another node are not reused.
  if (links_.version != version || links_.node != node) {
    const Node* parent = node->Parent();
    links_.parent = parent ? parent->GetComponent<RectTransform>() : nullptr;
    links_.rootCanvas = IsRootCanvasNode(node) ? node->GetComponent<Canvas>() : nullptr;
    links_.node = node;
    links_.version = version;
  }
  return links_;
}

RectTransform* RectTransform::ParentRect() const { return Linked().parent; }

Canvas* RectTransform::GetCanvas() const {
  Canvas* found = nullptr;
  for (const Node* n = GetNode(); n; n = n->Parent())
    if (Canvas* c = n->GetComponent<Canvas>()) found = c;
  // The climb doesn't stop at the first canvas, so with nested canvases the outermost one wins.
  return found;
}

glm::vec2 RectTransform::Size() const {
  const Links& links = Linked();
  // A root canvas takes its size from the screen; its own anchors and size delta are ignored.
  if (links.rootCanvas) return links.rootCanvas->CanvasSize();
  const glm::vec2 parentSize = links.parent ? links.parent->Size() : glm::vec2(0.0f);
  return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

Rect RectTransform::LocalRect() const {
  const glm::vec2 size = Size();
  const glm::vec2 pivot = Linked().rootCanvas ? glm::vec2(0.5f) : pivot_;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return glm::vec2(0.0f);
  const Rect p = parent->LocalRect();
  const glm::vec2 lo = p.Min() + anchorMin_ * p.Size();
  const glm::vec2 hi = p.Min() + anchorMax_ * p.Size();
  // The pivot picks the point between the two anchors. In a parent spanning x -500 to 500, anchors
  // 0 and 1 with pivot 0.25 give -500 + 1000 * 0.25 = -250.
  return lo + (hi - lo) * pivot_;
}

void RectTransform::Sync() const {
  Node* node = GetNode();
  if (!node || Linked().rootCanvas) return;
  const glm::vec3 local = node->LocalPosition();
  const glm::vec2 ref = AnchorReference();
  // A local position we did not write means the node was moved directly (a tween, a re-parent
  // that kept the world position): that move defines the anchored position from now on.
  if (!synced_ || local != lastLocal_) anchored_ = glm::vec3(glm::vec2(local) - ref, local.z);
  // When only the parent's size changed, anchored_ is kept and the new reference moves the node.
  const glm::vec3 wanted(ref + glm::vec2(anchored_), anchored_.z);
  if (wanted != local) node->SetLocalPosition(wanted);
  lastLocal_ = wanted;
  synced_ = true;
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return glm::vec2(anchored_);
}

glm::vec3 RectTransform::AnchoredPosition3D() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) { SetAnchoredPosition3D({p, AnchoredPosition3D().z}); }

void RectTransform::SetAnchoredPosition3D(const glm::vec3& p) {
  // Absorbs a pending direct move first. Otherwise the Sync below would see an unknown local
  // position and replace p with a value derived from it.
  Sync();
  anchored_ = p;
  Sync();
}

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  // The anchored position has to be settled against the old anchors; the second Sync then moves
  // the node to the new reference point plus that same offset.
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Sync();
}

void RectTransform::SetPivot(glm::vec2 v) {
  Sync();
  pivot_ = v;
  Sync();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  Sync();
  sizeDelta_ = v;
  Sync();
}

void RectTransform::SetSize(glm::vec2 size) {
  const RectTransform* parent = ParentRect();
  const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
  // With anchors 0 to 1 in a parent 1080 wide, a width of 1000 stores 1000 - 1080 = -80.
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * parentSize);
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  Canvas* canvas = GetCanvas();
  if (!canvas) return {};
  // Settle every rect from the canvas down, so that the local positions are current.
  std::vector<const RectTransform*> chain;
  for (const Node* n = GetNode(); n && n != canvas->GetNode(); n = n->Parent())
    if (const auto* rt = n->GetComponent<RectTransform>()) chain.push_back(rt);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
  const glm::mat4 toCanvas = canvas->GetNode()->WorldToLocal() * GetNode()->LocalToWorld();
  const Rect r = LocalRect();
  const glm::vec2 local[4] = {{r.XMin(), r.YMin()}, {r.XMax(), r.YMin()}, {r.XMax(), r.YMax()}, {r.XMin(), r.YMax()}};
  std::array<glm::vec2, 4> out{};
  for (int i = 0; i < 4; ++i) out[i] = canvas->CanvasToScreen(glm::vec2(toCanvas * glm::vec4(local[i], 0.0f, 1.0f)));
  return out;
}

Rect RectTransform::ScreenRect() const { return QuadBounds(ScreenCorners()); }

bool RectTransform::ContainsScreenPoint(glm::vec2 p) const { return QuadContains(ScreenCorners(), p); }

glm::vec2 RectTransform::ScreenCenter() const {
  const auto c = ScreenCorners();
  return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

}  // namespace engine
