#pragma once
// Base of everything that lives in the scene (nodes and components), and the weak handle that
// game code keeps instead of a raw pointer: it reads empty once its target is destroyed.

#include <cstdint>
#include <memory>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return id_; }
  // Destroy has been asked for (it happens at the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }
  // The end-of-frame destroy has run: handles read empty from now on.
  bool IsDestroyed() const { return destroyed_; }

 protected:
  Object();

 private:
  friend class Scene;
  friend class Node;
  std::uint64_t id_;
  bool destroyRequested_ = false;
  bool destroyed_ = false;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) {  // NOLINT: implicit like a pointer
    if (object) ref_ = static_cast<Object*>(object)->weak_from_this();
  }

  T* Get() const {
    auto strong = ref_.lock();
    if (!strong || strong->IsDestroyed()) return nullptr;
    return static_cast<T*>(strong.get());
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const {
    return !ref_.owner_before(other.ref_) && !other.ref_.owner_before(ref_);
  }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { ref_.reset(); }

 private:
  std::weak_ptr<Object> ref_;
};

}  // namespace engine
