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
  // Changes whenever a component is added, removed or destroyed, or a node changes parent or
  // goes: what was found by walking the tree (a rectangle's parent rectangle, its canvas) still
  // holds while it reads the same.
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

  void Register(const std::shared_ptr<Component>& component);
  void AddRoot(std::shared_ptr<Node> node) { roots_.push_back(std::move(node)); }
  std::vector<std::shared_ptr<Node>>& RootList() { return roots_; }
  void DestroyNow(Object* object);
  void DestroyNode(Node* node);
  void DestroyComponent(Component* component, bool detach);
  static void MarkRequested(Object* object);

  // Drops destroyed components, and those with no per-frame work, from the lists (not inside a walk).
  void Compact();

  Runtime& runtime_;
  std::vector<std::shared_ptr<Node>> roots_;
  std::vector<std::weak_ptr<Component>> components_;
  // The components the update and after-update passes visit, in creation order. They hold the
  // components, so a walk reads plain pointers; a destroyed one leaves at the next flush, one that
  // turned out to have no work of that kind once it has started.
  std::vector<std::shared_ptr<Component>> updating_;
  std::vector<std::shared_ptr<Component>> lateUpdating_;
  // Something left the lists' reach since the last compaction.
  bool compactPending_ = false;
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
