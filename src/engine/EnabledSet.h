#pragma once
// The components of one kind that are enabled and active right now, in the order they were
// enabled. Cameras, lights, renderers and canvases keep one each in the current Runtime, so a
// renderer or a query never walks the whole scene.
//
// A view change disables hundreds of renderers at once, so adding and removing take constant
// time: each member knows its slot, a removal leaves a hole, and the holes are squeezed out once
// they outnumber the members (the order of the rest is kept). A member is read through its own
// pointer once a weak reference says it still exists (no reference count is touched per read:
// the contact pass reads every collider twice a frame).

#include <cstddef>
#include <memory>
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
      items_[it->second] = Entry{};
      ++holes_;
      slots_.erase(it);
    }
    slots_.emplace(item, items_.size());
    items_.push_back(Entry{item, static_cast<Object*>(item)->weak_from_this()});
  }

  void Remove(T* item) {
    auto it = slots_.find(item);
    if (it == slots_.end()) return;
    items_[it->second] = Entry{};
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
    for (const auto& e : items_)
      if (T* p = e.Get()) out.push_back(p);
  }

  // Every live member in order, without a copy: f must not add or remove members.
  template <typename F>
  void ForEach(F&& f) const {
    for (const auto& e : items_)
      if (T* p = e.Get()) f(p);
  }

  // The set of the current Runtime.
  static EnabledSet& Current() { return Runtime::Current().Global<EnabledSet<T>>(); }

 private:
  void Squeeze() {
    std::vector<Entry> kept;
    kept.reserve(slots_.size());
    slots_.clear();
    for (auto& e : items_)
      if (T* p = e.Get()) {
        slots_.emplace(p, kept.size());
        kept.push_back(std::move(e));
      }
    items_ = std::move(kept);
    holes_ = 0;
  }

  struct Entry {
    T* item = nullptr;
    std::weak_ptr<Object> ref;
    T* Get() const { return item && !ref.expired() && !item->IsDestroyed() ? item : nullptr; }
  };
  std::vector<Entry> items_;  // in order of enabling; empty entries are holes
  std::unordered_map<const T*, std::size_t> slots_;
  std::size_t holes_ = 0;
};

}  // namespace engine
