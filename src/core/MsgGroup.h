#pragma once
// The subscriptions of one message name, in registration order.
//
// Delivery walks a snapshot of the list, so a handler may register or remove handlers of its own
// group while it runs: one added during the walk is first called by the next message, one removed
// during the walk is not called any more. A handler that throws is logged with the message name
// and the walk goes on with the next one.

#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Msg.h"

namespace tallowfen {

class MsgGroup {
 public:
  explicit MsgGroup(std::string name = {}) : name_(std::move(name)) {}

  void AddMsg(Msg msg);
  // Both remove the last entry holding the same handler; nothing when there is none.
  void RemoveMsg(const Msg& msg) { RemoveMsg(msg._myDelegate); }
  void RemoveMsg(const MsgHandler& handler);
  bool ContainsMsg(const MsgHandler& handler) const;
  int GroupLength() const;
  // Calls every handler, in registration order, with the same payload object.
  void Excute(const std::any& data);

  // The message name the group was made for (for log lines).
  const std::string& Name() const { return name_; }

 private:
  struct Entry {
    Msg msg;
    bool removed = false;
  };

  using List = std::vector<std::shared_ptr<Entry>>;

  std::string name_;
  // Copy on write: a change makes a new list, so a delivery holds its snapshot without copying.
  std::shared_ptr<const List> Msgs = std::make_shared<const List>();
  mutable std::recursive_mutex lock_;
};

}  // namespace tallowfen
