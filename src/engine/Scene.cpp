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

// A depth rather than a flag, so that nested passes keep Compact off until the outermost one ends.
// The count drops again even when a hook throws.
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
  // Pushed in reverse so that the first root is popped first. With roots A and B, A's subtree is
  // searched before B, and the first match in that order wins.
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
  component->order_ = ++lastOrder_;
  Refresh(component.get());
}

void Scene::Refresh(Component* c) {
  if (tearingDown_) return;
  // A component on its way out is skipped by every pass, so it need not be in their lists.
  const bool takesPart = !c->IsDestroyRequested() && c->enabled_ && c->node_ && c->node_->ActiveInHierarchy() &&
                         !c->node_->IsDestroyRequested();
  if (takesPart && !(c->started_ && c->noUpdate_))
    updating_.Add(c);
  else
    updating_.Remove(c);
  if (takesPart && !c->noLateUpdate_)
    lateUpdating_.Add(c);
  else
    lateUpdating_.Remove(c);
}

void Scene::Leave(Component* c) {
  updating_.Remove(c);
  lateUpdating_.Remove(c);
  if (c == visiting_) visiting_ = nullptr;
}

void Scene::MarkRequested(Object* object) {
  object->destroyRequested_ = true;
  if (auto* node = dynamic_cast<Node*>(object)) {
    for (auto& c : node->components_) {
      c->destroyRequested_ = true;
      Leave(c.get());
    }
    for (auto& child : node->children_) MarkRequested(child.get());
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    Leave(component);
  }
}

void Scene::Destroy(Object* object, float delaySeconds) {
  if (!object || object->IsDestroyed()) return;
  if (delaySeconds > 0.0f) {
    // A delay of 0.5 at game time 3.0 is due at 3.5. Until then the object is not flagged and can
    // keep updating, and the weak reference allows it to go earlier.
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
}

void Scene::RunUpdate() {
  WalkGuard guard(walkDepth_);
  // Components created from here on start next frame. The list's members are enabled and
  // active, but a hook earlier in the walk may have changed that for a later one.
  updating_.Walk(lastOrder_ + 1, [this](Component* c) {
    if (c->IsDestroyRequested() || !c->IsActiveAndEnabled()) return;
    visiting_ = c;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (visiting_ != c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) return;
    }
    c->Update();
    // Start ran, so one with no update of its own has nothing left to do here.
    if (visiting_ == c && c->noUpdate_) updating_.Remove(c);
  });
  visiting_ = nullptr;
}

void Scene::RunLateUpdate() {
  WalkGuard guard(walkDepth_);
  lateUpdating_.Walk(lastOrder_ + 1, [this](Component* c) {
    if (!c->started_ || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) return;
    visiting_ = c;
    c->LateUpdate();
    if (visiting_ == c && c->noLateUpdate_) lateUpdating_.Remove(c);
  });
  visiting_ = nullptr;
}

void Scene::Compact() {
  destroyedSinceCompact_ = 0;
  std::erase_if(components_, [](const auto& w) {
    auto c = w.lock();
    return !c || c->IsDestroyed();
  });
}

void Scene::BroadcastApplicationFocus(bool focused) {
  WalkGuard guard(walkDepth_);
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<Component> c = components_[i].lock();
    // Inactive components are told too; only those not yet awoken or already on their way out are
    // passed over.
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

  // The handles of the destroyed are dropped once they are most of the list.
  if (walkDepth_ == 0 && destroyedSinceCompact_ > 64 && destroyedSinceCompact_ * 2 > components_.size()) Compact();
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
  Leave(c);
  c->destroyed_ = true;
  ++destroyedSinceCompact_;
  structureVersion_++;
  if (detach && c->node_) c->node_->RemoveComponent(c);
}

void Scene::DestroyNode(Node* node) {
  auto keep = std::static_pointer_cast<Node>(node->shared_from_this());
  // Every handler runs while the subtree is still whole, then the subtree goes at once.
  ForSubtree(node, [&](Node* n) {
    for (Component* c : n->Components()) DestroyComponent(c, false);
  });
  ForSubtree(node, [&](Node* n) {
    n->destroyRequested_ = true;
    n->destroyed_ = true;
    // One a destroy handler added after its node's handlers ran goes with the node all the same.
    for (auto& c : n->components_) Leave(c.get());
  });
  node->DetachFromParent();
  structureVersion_++;
}

void Scene::TearDown() {
  // Every component is still there: the lists let go of them before any goes.
  tearingDown_ = true;
  updating_.Clear();
  lateUpdating_.Clear();
  visiting_ = nullptr;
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
  roots_.clear();
  components_.clear();
  destroyedSinceCompact_ = 0;
  pending_.clear();
  delayed_.clear();
  tearingDown_ = false;
}

void Destroy(Object* object, float delaySeconds) { Runtime::Current().GetScene().Destroy(object, delaySeconds); }

}  // namespace engine
