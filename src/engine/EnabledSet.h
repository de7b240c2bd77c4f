#pragma once
// The components of one kind that are enabled and active right now, in the order they were
// enabled. Cameras, lights, renderers and canvases keep one each in the current Runtime, so a
// renderer or a query never walks the whole scene.
//
// A view change disables hundreds of renderers at once, so adding and removing take constant
// time: each member knows its slot, a removal leaves a hole, and the holes are squeezed out once
// they outnumber the members (the order of the rest is kept).

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"

namespace engine {

template <typename T>
class EnabledSet {
 public:
  void Add(T* item) {
    if (!item) return;
    if (auto it = slots_.find(item); it != slots_.end()) {
      if (items_[it->second].Get() == item) return;
      // A member that went without being removed, and a new one at its address.
      items_[it->second].Reset();
      ++holes_;
      slots_.erase(it);
    }
    slots_.emplace(item, items_.size());
    items_.emplace_back(item);
  }

  void Remove(T* item) {
    auto it = slots_.find(item);
    if (it == slots_.end()) return;
    items_[it->second].Reset();
    slots_.erase(it);
    ++holes_;
    if (holes_ > 16 && holes_ > slots_.size()) Squeeze();
  }

  // A copy, dead entries skipped.
  std::vector<T*> Snapshot() const {
    std::vector<T*> out;
    SnapshotInto(out);
    return out;
  }
  void SnapshotInto(std::vector<T*>& out) const {
    out.clear();
    out.reserve(slots_.size());
    for (const auto& h : items_)
      if (T* p = h.Get()) out.push_back(p);
  }

  // The set of the current Runtime.
  static EnabledSet& Current() { return Runtime::Current().Global<EnabledSet<T>>(); }

 private:
  void Squeeze() {
    std::vector<Handle<T>> kept;
    kept.reserve(slots_.size());
    slots_.clear();
    for (auto& h : items_)
      if (T* p = h.Get()) {
        slots_.emplace(p, kept.size());
        kept.push_back(std::move(h));
      }
    items_ = std::move(kept);
    holes_ = 0;
  }

  std::vector<Handle<T>> items_;  // in order of enabling; empty handles are holes
  std::unordered_map<const T*, std::size_t> slots_;
  std::size_t holes_ = 0;
};

}  // namespace engine
