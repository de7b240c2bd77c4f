/*
 * Keeps and calls the handlers of one message name. The recursive lock is held for the whole of
 * Excute, so a handler can change its own group from within its call, while a change from another
 * thread waits until the delivery ends.
 */
#include "core/MsgGroup.h"

#include <exception>
#include <iterator>

#include "engine/Log.h"

namespace tallowfen {

void MsgGroup::AddMsg(Msg msg) {
  std::lock_guard guard(lock_);
  auto next = std::make_shared<List>(*Msgs);
  next->push_back(std::make_shared<Entry>(Entry{std::move(msg), false}));
  Msgs = std::move(next);
}

void MsgGroup::RemoveMsg(const MsgHandler& handler) {
  std::lock_guard guard(lock_);
  for (auto it = Msgs->rbegin(); it != Msgs->rend(); ++it) {
    if ((*it)->msg.ContainsDelegate(handler)) {
      // A delivery in progress holds the entry in its snapshot; the flag keeps it from being
      // called there.
      (*it)->removed = true;
      auto next = std::make_shared<List>(*Msgs);
      // The reverse position becomes a forward index: with three entries, a match on the last one
      // has distance 3 to rend and gives index 2.
      next->erase(next->begin() + (std::distance(it, Msgs->rend()) - 1));
      Msgs = std::move(next);
      return;
    }
  }
}

bool MsgGroup::ContainsMsg(const MsgHandler& handler) const {
  std::lock_guard guard(lock_);
  for (const auto& e : *Msgs)
    if (e->msg.ContainsDelegate(handler)) return true;
  return false;
}

int MsgGroup::GroupLength() const {
  std::lock_guard guard(lock_);
  return static_cast<int>(Msgs->size());
}

void MsgGroup::Excute(const std::any& data) {
  std::lock_guard guard(lock_);
  // Holding the old list here keeps the loop valid when a handler replaces Msgs.
  const std::shared_ptr<const List> snapshot = Msgs;
  for (const auto& entry : *snapshot) {
    if (entry->removed) continue;
    try {
      entry->msg.Excute(data);
    } catch (const std::exception& e) {
      engine::Log::Error("message \"{}\": a handler failed: {}", name_, e.what());
    } catch (...) {
      engine::Log::Error("message \"{}\": a handler failed with an unknown error", name_);
    }
  }
}

}  // namespace tallowfen
