#pragma once
// The message centre: components publish named messages and subscribe handlers to names; the
// queue is delivered once per frame, in publishing order across all names.
//
// The queue refers to the group of subscriptions that existed when a message was published, not
// to its name: a handler added to that group before delivery is called too, one removed is not,
// and a group that was emptied and replaced by a new one receives nothing.
//
// Messages published during delivery are delivered in the same pass, after the ones queued
// before them. A pass that goes on past MaxDeliveriesPerPass is a loop of messages feeding each
// other: it is stopped with a log line naming the message, and the rest is dropped.

#include <any>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/BaseAllSceneSingleton.h"
#include "core/Msg.h"
#include "core/MsgGroup.h"

namespace tallowfen {

class MSGCenter : public BaseAllSceneSingleton<MSGCenter> {
 public:
  static constexpr std::size_t MaxDeliveriesPerPass = 10000;

  // A second registration of the same handler under the same name is ignored.
  void Register(std::string_view id, MsgHandler handler);
  template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
  void Register(std::string_view id, C* target, M method) {
    Register(id, MsgHandler(target, method));
  }
  // A free callable, identified by owner and key for Remove.
  void Register(std::string_view id, const void* owner, std::string key, MsgHandler::Callback fn) {
    Register(id, MsgHandler(owner, std::move(key), std::move(fn)));
  }

  // Unknown names and handlers are ignored.
  void Remove(std::string_view id, const MsgHandler& handler);
  template <typename C, typename M>
    requires std::is_member_function_pointer_v<M>
  void Remove(std::string_view id, C* target, M method) {
    Remove(id, MsgHandler(target, method));
  }
  void Remove(std::string_view id, const void* owner, std::string key) {
    Remove(id, MsgHandler(owner, std::move(key), nullptr));
  }

  // Queues the message for the next delivery; dropped when nobody is subscribed right now.
  void RunListener(std::string_view id, std::any data = {});
  // Text payloads are kept as std::string, never as a pointer into the caller's buffer.
  void RunListener(std::string_view id, const char* text) { RunListener(id, std::any(std::string(text))); }

  // Delivers the queue. t is the frame's unscaled step; delivery has no use for it.
  void MyUpdate(float t);

  // The group subscribed to id, or null.
  std::shared_ptr<MsgGroup> ContainsId(std::string_view id) const;

  // Messages waiting for the next delivery.
  std::size_t QueuedCount() const;

 protected:
  void Update() override;

 private:
  std::map<std::string, std::shared_ptr<MsgGroup>, std::less<>> dic;
  std::vector<std::shared_ptr<MsgGroup>> waitForRun;
  std::vector<std::any> _paramList;

  mutable std::recursive_mutex dicLock_;
  mutable std::recursive_mutex waitLock_;
  mutable std::recursive_mutex paramLock_;
  bool delivering_ = false;
};

}  // namespace tallowfen
