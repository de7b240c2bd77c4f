#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/EnabledSet.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PhysicsGeometry.h"
#include "engine/Runtime.h"

namespace engine {
namespace {

bool IsBuiltInLayer(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

// A collider that takes part right now: enabled on an active node, and not on its way out.
bool Takes(const Collider* c) {
  // The node's own destroy request counts too, besides that of the collider.
  return c && !c->IsDestroyed() && !c->IsDestroyRequested() && c->IsActiveAndEnabled() &&
         !c->GetNode()->IsDestroyRequested();
}

// Ordering the ids makes a pair equal from either side: (7, 3) and (3, 7) both give (3, 7).
std::pair<std::uint64_t, std::uint64_t> PairKey(const Collider& a, const Collider& b) {
  const auto x = a.InstanceId(), y = b.InstanceId();
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

}  // namespace

Physics::Physics() {
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
}

Physics& Physics::Current() { return Runtime::Current().Global<Physics>(); }

// ---- layers -----------------------------------------------------------------------

bool Physics::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= LayerMask::kCount) {
    Log::Warn("physics: layer {} does not exist (0 … 31)", layer);
    return false;
  }
  if (IsBuiltInLayer(layer)) {
    Log::Warn("physics: layer {} is the built-in \"{}\" and keeps its name", layer, layerNames_[layer]);
    return false;
  }
  if (name.empty()) {
    Log::Warn("physics: layer {} cannot be given an empty name", layer);
    return false;
  }
  const int holder = NameToLayer(name);
  // Giving a layer the name it already has is accepted.
  if (holder >= 0 && holder != layer) {
    Log::Warn("physics: layer name \"{}\" already belongs to layer {}", name, holder);
    return false;
  }
  layerNames_[layer] = std::move(name);
  return true;
}

int Physics::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < LayerMask::kCount; ++i)
    if (layerNames_[i] == name) return i;
  return -1;
}

std::string Physics::LayerToName(int layer) const {
  if (layer < 0 || layer >= LayerMask::kCount) return {};
  return layerNames_[layer];
}

int LayerMask::NameToLayer(std::string_view name) { return Physics::Current().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return Physics::Current().LayerToName(layer); }

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // "Default" and "UI" are layers 0 and 5, so together they give 1 + 32 = 33.
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0)
      Log::Warn("physics: no layer is named \"{}\"; the mask leaves it out", name);
    else
      mask |= 1u << layer;
  }
  return mask;
}

// ---- ray casts ----------------------------------------------------------------------

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           std::uint32_t layerMask) const {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return std::nullopt;
  const glm::vec3 dir = direction / length;
  std::optional<RaycastHit> best;
  for (Collider* c : Collider::All()) {
    if (!Takes(c) || c->isTrigger || !LayerMask::Contains(layerMask, c->GetNode()->Layer())) continue;
    const auto hit = RayShape(origin, dir, c->World());
    if (!hit || hit->distance > maxDistance) continue;
    if (best && hit->distance >= best->distance) continue;  // equal: the earlier collider stays
    best = RaycastHit{origin + dir * hit->distance, hit->normal, hit->distance, c, c->GetNode()};
  }
  return best;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) const {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

// ---- trigger contacts -----------------------------------------------------------------

void Physics::Notify(Collider& self, Collider& other) {
  // What the node carries before the first handler runs (a handler may add or destroy
  // components), in a list kept from contact to contact; from `base` on, should one ever nest.
  const std::size_t base = notified_.size();
  for (const auto& c : self.GetNode()->components_)
    if (!c->IsDestroyed()) notified_.emplace_back(c.get());
  for (std::size_t k = base; k < notified_.size(); ++k) {
    if (!Takes(&self) || !Takes(&other)) break;
    Component* c = notified_[k].Get();
    if (!c || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
    c->OnTriggerEnter(other);
  }
  notified_.resize(base);
}

void Physics::RunTriggerContacts() {
  // The lists are kept from frame to frame, so a frame allocates nothing once they have grown.
  // Nothing runs but pure tests until the handlers, so the colliders are read as they are.
  live_.clear();
  auto& colliders = EnabledSet<Collider>::Current();
  colliders.ForEach([this](Collider* c) {
    if (Takes(c)) live_.push_back({c, c->World(), c->WorldVersion()});
  });

  now_.clear();
  begun_.clear();  // (trigger, other), in discovery order
  for (std::size_t i = 0; i < live_.size(); ++i) {
    const Participant& t = live_[i];
    if (!t.collider->isTrigger) continue;
    const glm::vec3* last = LastCenter(t.collider->InstanceId());
    const glm::vec3 displacement = last ? t.shape.Center() - *last : glm::vec3(0.0f);
    for (std::size_t j = 0; j < live_.size(); ++j) {
      const Participant& o = live_[j];
      if (j == i || o.collider->GetNode() == t.collider->GetNode()) continue;
      const auto key = PairKey(*t.collider, *o.collider);
      // Two triggers: the first sweep found it already.
      if (std::find(now_.begin(), now_.end(), key) != now_.end()) continue;
      if (!Sweep(t, displacement, o)) continue;
      now_.push_back(key);
      if (!std::binary_search(touching_.begin(), touching_.end(), key)) begun_.emplace_back(i, j);
    }
  }
  std::sort(now_.begin(), now_.end());
  touching_.swap(now_);
  swept_.swap(sweptNow_);
  sweptNow_.clear();

  // A handler may even destroy a collider at once: those of the pairs are held until all ran.
  for (const auto& [i, j] : begun_) {
    held_.push_back(live_[i].collider->shared_from_this());
    held_.push_back(live_[j].collider->shared_from_this());
  }
  for (const auto& [i, j] : begun_) {
    Collider& a = *live_[i].collider;
    Collider& b = *live_[j].collider;
    if (!Takes(&a) || !Takes(&b)) continue;
    Notify(a, b);
    if (!Takes(&a) || !Takes(&b)) continue;
    Notify(b, a);
  }
  held_.clear();
  live_.clear();

  // Where the triggers stand once the handlers are done: a handler that places its arrow on
  // the target has placed it, not moved it through whatever lies between.
  lastCenters_.clear();
  colliders.ForEach([this](Collider* c) {
    if (Takes(c) && c->isTrigger) lastCenters_.push_back({c->InstanceId(), c->World().Center()});
  });
}

bool Physics::Sweep(const Participant& trigger, const glm::vec3& displacement, const Participant& other) {
  // Colliders at rest (the target against the aiming backdrop, the boxes of a rack) ask the same
  // question frame after frame; the test is pure, so the same shapes and the same sweep give last
  // frame's answer.
  // The same colliders take part in the same order frame after frame, so last frame's sweep of
  // the pair sits where this one goes; only after a change is the list searched.
  const ContactPair pair{trigger.collider->InstanceId(), other.collider->InstanceId()};
  const std::size_t here = sweptNow_.size();
  auto it = here < swept_.size() && swept_[here].pair == pair
                ? swept_.begin() + static_cast<std::ptrdiff_t>(here)
                : std::find_if(swept_.begin(), swept_.end(), [&pair](const Swept& s) { return s.pair == pair; });
  bool touches;
  if (it != swept_.end() && it->movingVersion == trigger.version &&
      it->fixedVersion == other.version && std::memcmp(&it->displacement, &displacement, sizeof displacement) == 0)
    touches = it->touches;
  else
    touches = SweepTouches(trigger.shape, displacement, other.shape);
  sweptNow_.push_back({pair, trigger.version, displacement, other.version, touches});
  return touches;
}

const glm::vec3* Physics::LastCenter(std::uint64_t id) const {
  for (const auto& [key, centre] : lastCenters_)
    if (key == id) return &centre;
  return nullptr;
}

void Physics::ForgetLastPosition(const Collider& collider) {
  std::erase_if(lastCenters_, [id = collider.InstanceId()](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
