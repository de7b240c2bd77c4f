#pragma once
// A class-wide value that belongs to the game running on this thread, not to the process: each
// Runtime sees its own copy, starting from the initial value, so games played side by side (or
// one after the other on the same thread) never read each other's. Declared like a static data
// member and used like one:
//
//   static engine::PerRuntime<int> MapId;        // in the class
//   engine::PerRuntime<int> ViewBigMap::MapId{0}; // in the .cpp
//   ViewBigMap::MapId = 2; if (ViewBigMap::MapId == 2) ...
//
// Read and written only while a Runtime is current on the thread.

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/Runtime.h"

namespace engine {

namespace detail {
// Every PerRuntime value of one Runtime, by the address of its declaration.
struct PerRuntimeValues {
  std::unordered_map<const void*, std::shared_ptr<void>> values;
};
}  // namespace detail

template <typename T>
class PerRuntime {
 public:
  PerRuntime() = default;
  explicit PerRuntime(T initial) : initial_(std::move(initial)) {}
  PerRuntime(const PerRuntime&) = delete;
  PerRuntime& operator=(const PerRuntime&) = delete;

  T& Get() const {
    auto& table = Runtime::Current().Global<detail::PerRuntimeValues>().values;
    auto it = table.find(this);
    if (it == table.end()) it = table.emplace(this, std::make_shared<T>(initial_)).first;
    return *static_cast<T*>(it->second.get());
  }

  operator T&() const { return Get(); }
  // For a value tested like a pointer or a std::function (a bool converts as itself).
  explicit operator bool() const
    requires(!std::is_same_v<T, bool>)
  {
    return static_cast<bool>(Get());
  }
  PerRuntime& operator=(T value) {
    Get() = std::move(value);
    return *this;
  }
  template <typename... Args>
  decltype(auto) operator()(Args&&... args) const {
    return Get()(std::forward<Args>(args)...);
  }

 private:
  T initial_{};
};

}  // namespace engine
