#pragma once
// The one scene of a run: root nodes, every component in creation order, and the deferred
// destroys. Walks go over snapshots, so the tree may change under them: what a hook adds starts
// next frame, what it destroys stops at once and goes away at the end of the frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/UpdateList.h"

namespace engine {

class Component;
class Runtime;

class Scene {
 public:
  explicit Scene(Runtime& runtime) : runtime_(runtime) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& GetRuntime() const { return runtime_; }

  Node* CreateNode(std::string name, Node* parent = nullptr);
  std::vector<Node*> Roots() const;
  // First node with that name over the whole scene, depth first in root order.
  Node* Find(std::string_view name, bool includeInactive = false) const;
  std::size_t NodeCount() const;
  // Changes whenever a component is added, removed or destroyed, or a node changes parent, name
  // or place among its siblings, or goes: what was found by walking the tree (a rectangle's
  // parent rectangle, its canvas, the node an animation curve's path names) still holds while it
  // reads the same. (A new node changes nothing found: it goes last among its siblings.)
  std::uint64_t StructureVersion() const { return structureVersion_; }
  void StructureChanged() { ++structureVersion_; }
  std::size_t ComponentCount() const;

  // Destroys a node (with its subtree) or a component at the end of the frame, or after
  // delaySeconds of game time.
  void Destroy(Object* object, float delaySeconds = 0.0f);
  // At once; for tear-down and tools, never from inside a walk.
  void DestroyImmediate(Object* object);

  void RunUpdate();
  void RunLateUpdate();
  // OnApplicationFocus of every live component, in creation order.
  void BroadcastApplicationFocus(bool focused);
  // Runs the destroys asked for so far (and those their handlers ask for).
  void FlushDestroyed();
  // Destroys everything (destroy handlers run), at the end of a run.
  void TearDown();

 private:
  friend class Node;
  friend class Component;

  void Register(const std::shared_ptr<Component>& component);
  void AddRoot(std::shared_ptr<Node> node) { roots_.push_back(std::move(node)); }
  std::vector<std::shared_ptr<Node>>& RootList() { return roots_; }
  void DestroyNow(Object* object);
  void DestroyNode(Node* node);
  void DestroyComponent(Component* component, bool detach);
  void MarkRequested(Object* object);
  // Puts the component in the pass lists it belongs in now, and takes it out of the others; called
  // whenever what decides it changes (enabled, active in the hierarchy, destroyed).
  void Refresh(Component* c);
  void Leave(Component* c);

  // Drops the handles of destroyed components from components_ (not inside a walk).
  void Compact();

  Runtime& runtime_;
  std::vector<std::shared_ptr<Node>> roots_;
  std::vector<std::weak_ptr<Component>> components_;
  // Components destroyed since components_ was last compacted.
  std::size_t destroyedSinceCompact_ = 0;
  // What the update and after-update passes visit: the components that take part, in creation
  // order (a component's nodes and its own flags keep it current). They hold plain pointers: a
  // component leaves them before it is destroyed, and one that turns out to have no work of
  // that kind leaves once it has started.
  UpdateList updating_{0};
  UpdateList lateUpdating_{1};
  std::uint64_t lastOrder_ = 0;  // of the newest component
  // The component whose hook a pass is running; cleared if it is destroyed meanwhile.
  Component* visiting_ = nullptr;
  bool tearingDown_ = false;
  std::vector<std::weak_ptr<Object>> pending_;
  struct Delayed {
    std::weak_ptr<Object> object;
    double at;
  };
  std::vector<Delayed> delayed_;
  int walkDepth_ = 0;
  std::uint64_t structureVersion_ = 0;
};

// Shorthands for the current Runtime's scene.
void Destroy(Object* object, float delaySeconds = 0.0f);

}  // namespace engine
