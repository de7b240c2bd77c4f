#pragma once
// One subscription of the message centre, and the handler it holds.
//
// A handler is a callable taking the message's payload. Two handlers are the same handler when
// they are bound to the same target object and the same method, so a component can remove what
// it registered by naming the method again. Free callables carry an explicit key instead.

#include <any>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Object.h"

namespace tallowfen {

class MsgHandler {
 public:
  using Callback = std::function<void(const std::any&)>;

  MsgHandler() = default;

  // target's method; when target lives in the scene, a call after it was destroyed is skipped.
  template <typename C>
  MsgHandler(C* target, void (C::*method)(const std::any&)) : target_(target), method_(MethodId(method)) {
    fn_ = Bind(target, [method](C* t, const std::any& data) { (t->*method)(data); });
  }
  // A method that has no use for the payload.
  template <typename C>
  MsgHandler(C* target, void (C::*method)()) : target_(target), method_(MethodId(method)) {
    fn_ = Bind(target, [method](C* t, const std::any&) { (t->*method)(); });
  }
  // A free callable; it is the same handler as another with the same owner and key.
  MsgHandler(const void* owner, std::string key, Callback fn)
      : target_(owner), method_("key:" + std::move(key)), fn_(std::move(fn)) {}

  void operator()(const std::any& data) const {
    if (fn_) fn_(data);
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool operator==(const MsgHandler& other) const {
    return target_ == other.target_ && method_ == other.method_;
  }

  const void* Target() const { return target_; }

 private:
  // The method's identity: its pointer type (so equal bytes of two classes' methods differ)
  // followed by the bytes of the member pointer.
  template <typename M>
  static std::string MethodId(M method) {
    std::string id = typeid(M).name();
    id.push_back('#');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &method, sizeof(M));
    id.append(bytes, sizeof(M));
    return id;
  }

  template <typename C, typename F>
  static Callback Bind(C* target, F call) {
    if constexpr (std::is_base_of_v<engine::Object, C>) {
      // Scene objects are reached through a weak handle: a component that was destroyed without
      // removing its handlers is skipped instead of being called through a dangling pointer.
      engine::Handle<C> handle(target);
      if (handle)
        return [handle, call](const std::any& data) {
          if (C* t = handle.Get()) call(t, data);
        };
    }
    return [target, call](const std::any& data) { call(target, data); };
  }

  const void* target_ = nullptr;
  std::string method_;
  Callback fn_;
};

class Msg {
 public:
  Msg() = default;
  explicit Msg(MsgHandler handler) : _myDelegate(std::move(handler)) {}

  // Calls the handler if there is one.
  void Excute(const std::any& data) const {
    if (_myDelegate) _myDelegate(data);
  }
  bool ContainsDelegate(const MsgHandler& handler) const { return _myDelegate == handler; }

  MsgHandler _myDelegate;
};

}  // namespace tallowfen
