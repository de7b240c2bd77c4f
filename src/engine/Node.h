#pragma once
// A scene node: name, active flag, layer and tag, a place in the tree and a transform.
// Left-handed like the game's world: +x right, +y up, +z forward (the shooting axis).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Object.h"

namespace engine {

class Component;
class Scene;

enum class Space { Self, World };

class Node final : public Object {
 public:
  // A new active node in the current Runtime's scene, under parent (a root when null).
  static Node* Create(std::string name = "Node", Node* parent = nullptr);

  const std::string& Name() const { return name_; }
  // A new name, like a new place among siblings, changes what a path leads to: it counts as a
  // change of the scene's structure.
  void SetName(std::string name);

  // Activity: a node is active in the hierarchy when it and all its ancestors are active.
  bool ActiveSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and SetParent, so the per-frame walks read a flag.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Kept alive across view changes / hidden from tools; the game's single scene never unloads,
  // so these are flags that tools and tests read.
  bool dontDestroyOnLoad = false;
  bool hideInHierarchy = false;

  // ---- hierarchy ------------------------------------------------------------
  Node* Parent() const { return parent_; }
  Node* Root();
  // worldPositionStays keeps the world position, rotation and scale; otherwise the local ones.
  void SetParent(Node* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int index) const;
  std::vector<Node*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Node* ancestor) const;
  // Child by path ("Panel/Button"), inactive ones included.
  Node* Find(std::string_view path) const;
  // First descendant with that name, depth first, inactive ones included.
  Node* FindDeep(std::string_view name) const;

  // ---- transform --------------------------------------------------------------
  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Moved();
  }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Moved();
  }
  // Euler angles in degrees, each reported in 0 … 360 (z, then x, then y applied).
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Moved();
  }

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LossyScale() const;
  // Moves with the node's world transform: unchanged since a world value was last read means
  // the world transform is unchanged too.
  std::uint64_t WorldChanges() const { return worldChanges_; }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // ---- components -------------------------------------------------------------
  // Creation runs at once (when the node is active in the hierarchy; otherwise when it first is).
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  // Like AddComponent, with a hook that runs once the component sits on this node and before its
  // creation handler (a template hands a component its settings there).
  template <typename T, typename... Args>
  T* AddComponentConfigured(const std::function<void(T&)>& beforeAwake, Args&&... args);
  // The same for a component made elsewhere (a registry of component types).
  Component* AddComponentConfigured(std::shared_ptr<Component> component,
                                    const std::function<void(Component&)>& beforeAwake);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  std::vector<Component*> Components() const;

  Scene& GetScene() const { return *scene_; }

  Node(Scene& scene, std::string name);  // use Create / Scene::CreateNode
  ~Node() override;

 private:
  friend class Scene;
  friend class Component;
  friend class Physics;

  void AttachComponent(std::shared_ptr<Component> component, const std::function<void(Component&)>& beforeAwake = {});
  void RemoveComponent(Component* component);
  std::vector<std::shared_ptr<Node>>& Siblings();
  std::shared_ptr<Node> DetachFromParent();
  // Runs enable/disable (and deferred creation) over the subtree after an activity change.
  void PropagateActivity(bool nowActive);
  // Recomputes the cached activity of this node and its subtree from the active flags.
  void RefreshActiveInHierarchy();
  // The local transform or the parent changed: the world values kept for the subtree are stale.
  void Moved() {
    if (cachedWorld_ != 0) ForgetWorld();
  }
  void ForgetWorld();

  Scene* scene_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  Node* parent_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // World matrix, rotation and scale, worked out when first asked for and kept until this node
  // or an ancestor moves (every frame asks for them many times: colliders, the UI, the cameras).
  // Whatever a node keeps, its ancestors keep too, so forgetting stops at a node that keeps
  // nothing.
  enum : std::uint8_t { kWorldMatrix = 1, kWorldRotation = 2, kWorldScale = 4 };
  mutable std::uint8_t cachedWorld_ = 0;
  std::uint64_t worldChanges_ = 0;
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
};

// Degrees in 0 … 360 (360 itself folds to 0).
float WrapDegrees(float degrees);
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
