#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

// Destroy handlers that keep destroying more are cut off here, with a log line.
constexpr int kMaxFlushRounds = 64;

struct WalkGuard {
  int& depth;
  explicit WalkGuard(int& d) : depth(d) { ++depth; }
  ~WalkGuard() { --depth; }
};

template <typename F>
void ForSubtree(Node* node, F&& f) {
  f(node);
  for (Node* child : node->Children()) ForSubtree(child, f);
}

}  // namespace

Scene::~Scene() { TearDown(); }

Node* Scene::CreateNode(std::string name, Node* parent) {
  auto node = std::make_shared<Node>(*this, std::move(name));
  Node* raw = node.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(node));
  } else {
    roots_.push_back(std::move(node));
  }
  return raw;
}

std::vector<Node*> Scene::Roots() const {
  std::vector<Node*> out;
  for (const auto& r : roots_)
    if (!r->IsDestroyed()) out.push_back(r.get());
  return out;
}

Node* Scene::Find(std::string_view name, bool includeInactive) const {
  std::vector<Node*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->IsDestroyed()) continue;
    if (!includeInactive && !n->ActiveSelf()) continue;  // its subtree is inactive too
    if (n->Name() == name) return n;
    for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(n->Child(i));
  }
  return nullptr;
}

std::size_t Scene::NodeCount() const {
  std::size_t count = 0;
  for (const auto& r : roots_) ForSubtree(r.get(), [&](Node*) { ++count; });
  return count;
}

std::size_t Scene::ComponentCount() const {
  return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(), [](const auto& w) {
    auto c = w.lock();
    return c && !c->IsDestroyed();
  }));
}

void Scene::Register(const std::shared_ptr<Component>& component) {
  components_.push_back(component);
  updating_.push_back(component);
  lateUpdating_.push_back(component);
}

void Scene::MarkRequested(Object* object) {
  object->destroyRequested_ = true;
  if (auto* node = dynamic_cast<Node*>(object)) {
    for (auto& c : node->components_) c->destroyRequested_ = true;
    for (auto& child : node->children_) MarkRequested(child.get());
  }
}

void Scene::Destroy(Object* object, float delaySeconds) {
  if (!object || object->IsDestroyed()) return;
  if (delaySeconds > 0.0f) {
    delayed_.push_back({object->weak_from_this(), runtime_.GetTime().GameTime() + delaySeconds});
    return;
  }
  if (object->IsDestroyRequested()) return;
  MarkRequested(object);
  pending_.push_back(object->weak_from_this());
}

void Scene::DestroyImmediate(Object* object) {
  if (!object || object->IsDestroyed()) return;
  MarkRequested(object);
  DestroyNow(object);
  if (walkDepth_ == 0) Compact();
}

void Scene::RunUpdate() {
  WalkGuard guard(walkDepth_);
  // Components created from here on are beyond n: they start next frame. Index, not iterator:
  // a hook may add components, and the list holds them, so c stays valid.
  const std::size_t n = updating_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updating_[i].get();
    if (c->IsDestroyRequested() || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
    }
    c->Update();
    if (c->noUpdate_) compactPending_ = true;
  }
}

void Scene::RunLateUpdate() {
  WalkGuard guard(walkDepth_);
  const std::size_t n = lateUpdating_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = lateUpdating_[i].get();
    if (!c->started_ || c->IsDestroyRequested() || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    c->LateUpdate();
    if (c->noLateUpdate_) compactPending_ = true;
  }
}

void Scene::Compact() {
  compactPending_ = false;
  std::erase_if(components_, [](const auto& w) {
    auto c = w.lock();
    return !c || c->IsDestroyed();
  });
  // Start must still run for a component without an update of its own, so it stays until started.
  std::erase_if(updating_, [](const auto& c) { return c->IsDestroyed() || (c->started_ && c->noUpdate_); });
  std::erase_if(lateUpdating_, [](const auto& c) { return c->IsDestroyed() || c->noLateUpdate_; });
}

void Scene::BroadcastApplicationFocus(bool focused) {
  WalkGuard guard(walkDepth_);
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<Component> c = components_[i].lock();
    if (!c || !c->awoken_ || c->IsDestroyRequested() || c->IsDestroyed()) continue;
    c->OnApplicationFocus(focused);
  }
}

void Scene::FlushDestroyed() {
  const double now = runtime_.GetTime().GameTime();
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->at <= now + 1e-9) {
      if (auto o = it->object.lock(); o && !o->IsDestroyed() && !o->IsDestroyRequested()) {
        MarkRequested(o.get());
        pending_.push_back(o);
      }
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }

  for (int round = 0; !pending_.empty(); ++round) {
    if (round == kMaxFlushRounds) {
      Log::Error("destroy handlers keep destroying more objects; {} left for the next frame", pending_.size());
      break;
    }
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& weak : batch)
      if (auto o = weak.lock(); o && !o->IsDestroyed()) DestroyNow(o.get());
  }

  if (walkDepth_ == 0 && compactPending_) Compact();
}

void Scene::DestroyNow(Object* object) {
  if (auto* node = dynamic_cast<Node*>(object))
    DestroyNode(node);
  else if (auto* component = dynamic_cast<Component*>(object))
    DestroyComponent(component, true);
}

void Scene::DestroyComponent(Component* c, bool detach) {
  if (c->IsDestroyed()) return;
  auto keep = c->shared_from_this();
  c->destroyRequested_ = true;
  runtime_.Routines().StopAllOf(c);
  if (c->enableCalled_) c->RunDisable();
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  compactPending_ = true;
  structureVersion_++;
  if (detach && c->node_) c->node_->RemoveComponent(c);
}

void Scene::DestroyNode(Node* node) {
  auto keep = std::static_pointer_cast<Node>(node->shared_from_this());
  // Every handler runs while the subtree is still whole, then the subtree goes at once.
  ForSubtree(node, [&](Node* n) {
    for (Component* c : n->Components()) DestroyComponent(c, false);
  });
  ForSubtree(node, [](Node* n) {
    n->destroyRequested_ = true;
    n->destroyed_ = true;
  });
  node->DetachFromParent();
  structureVersion_++;
}

void Scene::TearDown() {
  for (int round = 0; !roots_.empty() && round < kMaxFlushRounds; ++round) {
    auto roots = roots_;
    // Handlers first, over the whole scene, so that a destroy handler still finds the
    // process-wide objects it talks to.
    for (auto& r : roots)
      ForSubtree(r.get(), [&](Node* n) {
        for (Component* c : n->Components()) {
          if (c->IsDestroyed()) continue;
          runtime_.Routines().StopAllOf(c);
          if (c->enableCalled_) c->RunDisable();
          if (c->awoken_ && !c->IsDestroyed()) {
            c->awoken_ = false;
            c->OnDestroy();
          }
        }
      });
    for (auto& r : roots)
      ForSubtree(r.get(), [](Node* n) {
        n->destroyed_ = true;
        for (auto& c : n->components_) c->destroyed_ = true;
      });
    std::erase_if(roots_, [](const auto& r) { return r->IsDestroyed(); });
    structureVersion_++;
  }
  // The lists let go first, so each component still goes with its node.
  updating_.clear();
  lateUpdating_.clear();
  roots_.clear();
  components_.clear();
  compactPending_ = false;
  pending_.clear();
  delayed_.clear();
}

void Destroy(Object* object, float delaySeconds) { Runtime::Current().GetScene().Destroy(object, delaySeconds); }

}  // namespace engine
