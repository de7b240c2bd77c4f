#pragma once
// Subscriptions that end with their owner.
//
// A component keeps its subscriptions in a MsgSubscriptions member and adds them when it starts
// (Awake); they are removed from the message centre when the member goes, that is when the
// component is destroyed, so no handler outlives the object it calls and nothing is paired by
// hand. A subscription can be moved (to hand it to another owner) but never copied: two copies
// would remove the same handler twice.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/MSGCenter.h"
#include "core/Msg.h"

namespace tallowfen {

class MsgSubscription {
 public:
  MsgSubscription() = default;
  MsgSubscription(std::string_view id, MsgHandler handler) : id_(id), handler_(std::move(handler)) {
    MSGCenter::GetInstance().Register(id_, handler_);
  }
  ~MsgSubscription() { Reset(); }

  MsgSubscription(MsgSubscription&& other) noexcept
      : id_(std::move(other.id_)), handler_(std::exchange(other.handler_, MsgHandler())) {}
  MsgSubscription& operator=(MsgSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      id_ = std::move(other.id_);
      handler_ = std::exchange(other.handler_, MsgHandler());
    }
    return *this;
  }
  MsgSubscription(const MsgSubscription&) = delete;
  MsgSubscription& operator=(const MsgSubscription&) = delete;

  // Removes the handler now (a no-op when it is already gone, or the centre with it).
  void Reset() {
    if (!handler_) return;
    if (MSGCenter* center = MSGCenter::FindInstance()) center->Remove(id_, handler_);
    handler_ = MsgHandler();
  }
  bool Active() const { return static_cast<bool>(handler_); }
  const std::string& Id() const { return id_; }

 private:
  std::string id_;
  MsgHandler handler_;
};

// The subscriptions of one owner, removed together when it goes.
class MsgSubscriptions {
 public:
  template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
  void Add(std::string_view id, C* target, M method) {
    list_.emplace_back(id, MsgHandler(target, method));
  }
  void Add(std::string_view id, const void* owner, std::string key, MsgHandler::Callback fn) {
    list_.emplace_back(id, MsgHandler(owner, std::move(key), std::move(fn)));
  }
  // Removes every subscription now, newest first.
  void Clear() {
    while (!list_.empty()) list_.pop_back();
  }
  std::size_t Count() const { return list_.size(); }

 private:
  std::vector<MsgSubscription> list_;
};

}  // namespace tallowfen
