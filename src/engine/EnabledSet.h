#pragma once
// The components of one kind that are enabled and active right now, in the order they were
// enabled. Cameras, lights, renderers and canvases keep one each in the current Runtime, so a
// renderer or a query never walks the whole scene.

#include <algorithm>
#include <vector>

#include "engine/Object.h"
#include "engine/Runtime.h"

namespace engine {

template <typename T>
class EnabledSet {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), Handle<T>(item)) == items_.end()) items_.push_back(Handle<T>(item));
  }
  void Remove(T* item) { std::erase_if(items_, [item](const Handle<T>& h) { return h.Get() == item || !h; }); }
  // A copy, dead entries skipped.
  std::vector<T*> Snapshot() const {
    std::vector<T*> out;
    out.reserve(items_.size());
    for (const auto& h : items_)
      if (T* p = h.Get()) out.push_back(p);
    return out;
  }

  // The set of the current Runtime.
  static EnabledSet& Current() { return Runtime::Current().Global<EnabledSet<T>>(); }

 private:
  std::vector<Handle<T>> items_;
};

}  // namespace engine
