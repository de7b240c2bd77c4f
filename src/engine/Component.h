#pragma once
// Behaviour attached to a node. The hooks run in a fixed order:
//   Awake      when created (at once if the node is active in the hierarchy, else when it first is)
//   OnEnable   after Awake and whenever it becomes enabled and active again
//   Start      before its first Update (a component created during a frame starts the next one)
//   Update     every frame, in creation order
//   LateUpdate every frame, after every Update
//   OnDisable  when disabled, deactivated or destroyed
//   OnDestroy  at the end of the frame in which it (or its node) was destroyed
//   OnApplicationFocus  when the application gains or loses focus (components that have woken)
// and, between the after-update pass and the end of the frame, OnTriggerEnter when a trigger
// collider on its node starts touching another collider, or another trigger starts touching one
// of its node's colliders.

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Collider;

class Component : public Object {
 public:
  Node* GetNode() const { return node_; }
  const std::string& Name() const { return node_->Name(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

  template <typename T>
  T* GetComponent() const { return node_->GetComponent<T>(); }

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Type name without namespace ("SceneGame"); overridden by components registered by name.
  virtual std::string TypeName() const;

 protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Reaching these means the component has no per-frame work of that kind: the scene stops
  // calling it (so an override must not call them).
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 private:
  friend class Node;
  friend class Scene;
  friend class Physics;
  friend class UpdateList;

  void RunAwake();
  void RunEnable();
  void RunDisable();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  // Creation order in the scene, and the slots in its update and after-update lists (-1: not in).
  std::uint64_t order_ = 0;
  int listSlots_[2] = {-1, -1};
};

// "tallowfen::SceneGame" → "SceneGame".
std::string ShortTypeName(const std::type_info& type);

// ---- Node's component templates -------------------------------------------------

namespace detail {

// dynamic_cast<T*>(c), remembered per dynamic type. A dynamic_cast that fails walks the whole
// type tree comparing names, and the UI layout asks "is there a canvas here?" at every level of
// every rectangle; the answer (and the offset to the T inside) depends only on the component's
// most derived type, so it is worked out once per type and thread.
template <typename T>
T* ComponentCast(Component* c) {
  constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
  const std::type_info* type = &typeid(*c);
  auto it = known.find(type);
  if (it == known.end()) {
    T* t = dynamic_cast<T*>(c);
    it = known.emplace(type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA).first;
  }
  return it->second == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}

}  // namespace detail

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  AttachComponent(std::move(component));
  return raw;
}

template <typename T, typename... Args>
T* Node::AddComponentConfigured(const std::function<void(T&)>& beforeAwake, Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponentConfigured needs a Component type");
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  AttachComponent(std::move(component), [&beforeAwake](Component& c) {
    if (beforeAwake) beforeAwake(static_cast<T&>(c));
  });
  return raw;
}

template <typename T>
T* Node::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = detail::ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (T* own : GetComponents<T>()) out.push_back(own);
  for (const auto& child : children_)
    for (T* found : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
  return out;
}

template <typename T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n; n = n->parent_)
    if (T* found = n->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine
