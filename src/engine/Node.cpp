/*
 * Keeps the scene tree: a node holds its children and components by shared pointer, and its world
 * values are worked out from its ancestors when read, then cached until something above or in the
 * node changes. Switching activity takes two passes: RefreshActiveInHierarchy settles the flags of
 * the whole subtree, then PropagateActivity runs the component hooks. SetActive and SetParent both
 * follow that order. Top-level nodes sit in the scene's root list, and Siblings hides that
 * difference from the code that moves nodes around.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

Node* Node::Create(std::string name, Node* parent) {
  return Runtime::Current().GetScene().CreateNode(std::move(name), parent);
}

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

void Node::SetName(std::string name) {
  name_ = std::move(name);
  scene_->StructureChanged();
}

void Node::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Every hook that runs after a change must already see the whole subtree's new state.
  if (now != activeInHierarchy_) {
    // Set before descending, because the children work out their own state from this flag.
    activeInHierarchy_ = now;
    for (auto& c : components_) scene_->Refresh(c.get());
  }
  for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent only activeSelf_ changes: the state in the hierarchy is false before
  // and after, so no hook runs.
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy_;
  if (was != now) PropagateActivity(now);
}

// Runs the hooks from the top down, a node's components before its children. It relies on the
// flags being settled already by RefreshActiveInHierarchy.
void Node::PropagateActivity(bool nowActive) {
  // Snapshots: hooks may add or remove components and children while we walk.
  std::vector<std::shared_ptr<Component>> components = components_;
  for (auto& c : components) {
    if (c->IsDestroyRequested() || c->IsDestroyed()) continue;
    if (nowActive) {
      // Leaves the children alone too, as the node is no longer active for them either.
      if (!ActiveInHierarchy()) return;  // a hook switched us off again
      if (!c->awoken_) c->RunAwake();
      // Asks again after RunAwake, which may have disabled the component, enabled it already or
      // switched the node off.
      if (c->enabled_ && !c->enableCalled_ && ActiveInHierarchy()) c->RunEnable();
    } else {
      // Routines stop before the disable hook runs, and also for components that were never
      // enabled.
      scene_->GetRuntime().Routines().StopAllOf(c.get());
      if (c->enableCalled_) c->RunDisable();
    }
  }
  std::vector<std::shared_ptr<Node>> children = children_;
  // A child that is off by itself was inactive before and stays so. One that a hook moved to
  // another parent is no longer this walk's business.
  for (auto& child : children)
    if (child->activeSelf_ && child->parent_ == this && !child->IsDestroyed()) child->PropagateActivity(nowActive);
}

Node* Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

std::vector<std::shared_ptr<Node>>& Node::Siblings() {
  return parent_ ? parent_->children_ : scene_->RootList();
}

// Takes the node out of its sibling list but leaves parent_ as it was. The caller must hold the
// returned pointer, since the list's reference is gone, and put it into a list again.
std::shared_ptr<Node> Node::DetachFromParent() {
  auto& list = Siblings();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::shared_ptr<Node> self = *it;
  list.erase(it);
  return self;
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A null parent is allowed and makes the node top-level; a cycle would make every walk up the
  // parents endless.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Log::Error("cannot make \"{}\" a child of its own descendant \"{}\"", name_, parent->name_);
    return;
  }
  // World values have to be read while the old parent is still in place.
  const glm::vec3 worldPos = Position();
  const glm::quat worldRot = Rotation();
  const glm::vec3 worldScale = LossyScale();
  const bool was = ActiveInHierarchy();

  std::shared_ptr<Node> self = DetachFromParent();
  if (!self) return;
  parent_ = parent;
  Moved();
  scene_->StructureChanged();
  // With parent_ already changed, Siblings now gives the new parent's list, and the node becomes
  // its last entry.
  Siblings().push_back(std::move(self));
  RefreshActiveInHierarchy();

  // Without this the local values stay, and the node jumps to wherever they put it under the new
  // parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Under a parent flattened
    // to zero the world scale is taken over undivided.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  }
  const bool now = ActiveInHierarchy();
  if (was != now) PropagateActivity(now);
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

int Node::SiblingIndex() const {
  // The cast only reaches the non-const Siblings; the list is not changed here.
  const auto& list = const_cast<Node*>(this)->Siblings();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = Siblings();
  std::shared_ptr<Node> self = DetachFromParent();
  if (!self) return;
  // Clamped after the node has left the list: with four siblings SetAsLastSibling passes 4, three
  // remain, and 3 inserts at the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
  scene_->StructureChanged();
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

// Walks one name per level: "arm/hand" looks for "arm" among the children, then "hand" among its
// children. Empty parts are skipped, so "/arm//hand" finds the same node, and a path without any
// name gives null. The first child of a matching name is taken for good; a later one of the same
// name is not tried.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (const auto& child : current->children_)
      if (!child->IsDestroyed() && child->name_ == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<Node*>(current);
}

// Goes depth first, so a match deep under the first child wins over the second child itself.
Node* Node::FindDeep(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->IsDestroyed()) continue;
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

// ---- transform ------------------------------------------------------------------

float WrapDegrees(float degrees) {
  // fmod keeps the sign: -90 stays -90 and becomes 270 below, while 450 becomes 90.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  // Rounding can turn -1e-6 into 360; report it as 0.
  if (d > 359.9999f && degrees > -0.0001f && degrees < 0.0001f) d = 0.0f;
  return d;
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Roll about z applies first, then pitch about x, then yaw about y. QuatToEuler takes the matrix
  // apart in this same order, so the two must change together.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  float x, y, z;
  // In yaw * pitch * roll this element is minus the sine of the pitch.
  const float sx = -at(1, 2);
  if (std::fabs(sx) > 0.99999f) {
    // Looking straight up or down: roll folds into yaw.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    z = 0.0f;
    y = std::atan2(-at(2, 0), at(0, 0));
  } else {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  }
  const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {WrapDegrees(d.x), WrapDegrees(d.y), WrapDegrees(d.z)};
}

glm::vec3 Node::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = EulerToQuat(degrees);
  Moved();
}

// Clears this node's cache and that of each descendant holding one. Reading a world value fills
// the same value in all ancestors first, so below a child with an empty cache nothing is cached
// and the walk can stop there.
void Node::ForgetWorld() {
  // Every change after a world value was read passes here first (the node kept that value), so
  // counting here counts every change anyone could have seen.
  cachedWorld_ = 0;
  ++worldChanges_;
  for (auto& child : children_)
    if (child->cachedWorld_ != 0) child->ForgetWorld();
}

glm::mat4 Node::LocalMatrix() const {
  // Scale applies to a point first, then rotation, then translation.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Node::LocalToWorld() const {
  if (!(cachedWorld_ & kWorldMatrix)) {
    worldMatrix_ = parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
    cachedWorld_ |= kWorldMatrix;
  }
  return worldMatrix_;
}

glm::vec3 Node::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

glm::vec3 Node::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
void Node::SetPosition(const glm::vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
glm::quat Node::Rotation() const {
  if (!(cachedWorld_ & kWorldRotation)) {
    worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    cachedWorld_ |= kWorldRotation;
  }
  return worldRotation_;
}
void Node::SetRotation(const glm::quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalising
  // keeps rounding errors from piling up.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
  Moved();
}
glm::vec3 Node::EulerAngles() const { return QuatToEuler(Rotation()); }
void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
// Multiplies the scales axis by axis and ignores rotations: a parent scaled (2, 1, 1) gives that
// same scale to a child of scale 1 turned by 90 degrees.
glm::vec3 Node::LossyScale() const {
  if (!(cachedWorld_ & kWorldScale)) {
    worldScale_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
    cachedWorld_ |= kWorldScale;
  }
  return worldScale_;
}

void Node::Translate(const glm::vec3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Node::Rotate(const glm::vec3& eulerDegrees, Space space) {
  // Multiplying on the right turns about the node's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees));
  else
    SetRotation(EulerToQuat(eulerDegrees) * Rotation());
}

void Node::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - Position();
  // Too close to the target to have a direction; the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  const glm::vec3 z = glm::normalize(dir);
  glm::vec3 x = glm::cross(worldUp, z);
  // Looking along (0, 1, 0) with that same up, the cross product vanishes; world z stands in and
  // gives x = (-1, 0, 0).
  if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0, 0, 1), z);  // looking along up
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  SetRotation(glm::quat_cast(glm::mat3(x, y, z)));
}

// ---- components -----------------------------------------------------------------

void Node::AttachComponent(std::shared_ptr<Component> component, const std::function<void(Component&)>& beforeAwake) {
  Component* raw = component.get();
  // Set ahead of everything else, so that the callback and the hooks can reach their node.
  raw->node_ = this;
  components_.push_back(component);
  scene_->StructureChanged();
  scene_->Register(component);
  if (beforeAwake) beforeAwake(*raw);
  // The callback may have asked for the node's destruction; the component then never wakes here.
  if (IsDestroyRequested()) return;
  // On an inactive node waking is put off until PropagateActivity switches it on.
  if (ActiveInHierarchy()) {
    raw->RunAwake();
    if (raw->enabled_ && !raw->enableCalled_ && ActiveInHierarchy() && !raw->IsDestroyRequested()) raw->RunEnable();
  }
}

Component* Node::AddComponentConfigured(std::shared_ptr<Component> component,
                                        const std::function<void(Component&)>& beforeAwake) {
  if (!component) return nullptr;
  Component* raw = component.get();
  AttachComponent(std::move(component), beforeAwake);
  return raw;
}

// Only drops the node's reference; no hook runs here.
void Node::RemoveComponent(Component* component) {
  std::erase_if(components_, [component](const auto& p) { return p.get() == component; });
  scene_->StructureChanged();
}

// A snapshot, so the caller may add or remove components while going through it. Those merely
// asked to be destroyed are still in it.
std::vector<Component*> Node::Components() const {
  std::vector<Component*> out;
  for (const auto& c : components_)
    if (!c->IsDestroyed()) out.push_back(c.get());
  return out;
}

}  // namespace engine
