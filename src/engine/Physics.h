#pragma once
// Physics queries of a run: named layers, ray casts against the colliders of active nodes, and
// trigger contacts. There is no simulation: nodes move because components move them, and once
// per frame (after the after-update pass) every trigger is swept from where it was last frame to
// where it is now, so a fast arrow cannot pass through a thin target between two frames.
//
// Contacts are reported through Component::OnTriggerEnter, once when a pair starts touching; a
// pair touches again only after a frame in which it did not. A trigger's first sweep starts
// where the first contact pass after its enabling saw it, so whatever places a new arrow during
// its first frame places it rather than moving it.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"
#include "engine/PhysicsGeometry.h"
#include "engine/Ray.h"

namespace engine {

class Collider;
class Component;
class Node;
class Object;

// Bit n stands for layer n.
struct LayerMask {
  static constexpr int kCount = 32;
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

  // The layer with that name in the current run, or −1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, empty when it has none.
  static std::string LayerToName(int layer);
  // The mask of the named layers; a name that no layer has is left out, with a warning.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr bool Contains(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < kCount && ((mask >> layer) & 1u) != 0;
  }
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, facing the ray
  float distance = 0.0f;
  Collider* collider = nullptr;  // valid until the end of the frame
  Node* node = nullptr;
};

class Physics {
 public:
  Physics();

  // The current Runtime's physics.
  static Physics& Current();

  // ---- layers ---------------------------------------------------------------
  // Layers 0, 1, 2, 4 and 5 carry the engine's names ("Default", "TransparentFX",
  // "Ignore Raycast", "Water", "UI"); the others may be named once per run. False (with a
  // warning) for a built-in layer, an index out of range, an empty name or one already taken.
  bool SetLayerName(int layer, std::string name);
  int NameToLayer(std::string_view name) const;
  std::string LayerToName(int layer) const;

  // ---- ray casts --------------------------------------------------------------
  // The nearest hit along the ray within maxDistance on a collider of an active node whose layer
  // is in layerMask. Triggers are not hit; neither is a box or sphere the ray starts inside;
  // planes are hit from both sides. A zero direction or a negative distance hits nothing.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers) const;
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers) const;

  // ---- trigger contacts -------------------------------------------------------
  // Sweeps every trigger from its last position and reports the contacts that begin, to the
  // components of both nodes. Runs once per frame from Runtime::Step.
  void RunTriggerContacts();
  // The collider was placed, not moved: its next sweep starts where it stands now.
  void ForgetLastPosition(const Collider& collider);

 private:
  // Tells the components of `self`'s node that `other` touched it, while both take part.
  void Notify(Collider& self, Collider& other);

  const glm::vec3* LastCenter(std::uint64_t id) const;
  struct Participant;
  bool Sweep(const Participant& trigger, const glm::vec3& displacement, const Participant& other);

  using ContactPair = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, smaller first
  struct Participant {
    Collider* collider;
    WorldShape shape;
    std::uint64_t version;  // of the collider's world shape
  };

  std::array<std::string, LayerMask::kCount> layerNames_;
  // Trigger id → shape centre at the end of the last frame. A handful of triggers take part at
  // a time, so plain lists searched in order beat hashing them anew every frame.
  std::vector<std::pair<std::uint64_t, glm::vec3>> lastCenters_;
  std::vector<ContactPair> touching_;  // sorted
  // Scratch of one sweep.
  std::vector<Participant> live_;
  std::vector<std::shared_ptr<Object>> held_;
  std::vector<Handle<Component>> notified_;
  std::vector<ContactPair> now_;
  std::vector<std::pair<std::size_t, std::size_t>> begun_;
  // The sweeps of the last frame, by (trigger, other) ids, and those of this one.
  struct Swept {
    ContactPair pair;
    std::uint64_t movingVersion;
    glm::vec3 displacement;
    std::uint64_t fixedVersion;
    bool touches;
  };
  std::vector<Swept> swept_;  // in the order they were swept
  std::vector<Swept> sweptNow_;
};

}  // namespace engine
