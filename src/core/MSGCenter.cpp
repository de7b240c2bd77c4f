/*
 * Queues published messages and delivers them later, from Update. RunListener resolves the
 * subscriber group and appends it and the data to two parallel lists, which MyUpdate walks by
 * index and then clears together. Handlers run while waitLock_ and paramLock_ are held, and may
 * publish, which takes both again on the same thread, so these mutexes have to be recursive. Where
 * both are needed, waitLock_ is taken first.
 */
#include "core/MSGCenter.h"

#include "engine/Log.h"
#include "engine/MessageTrace.h"
#include "engine/Runtime.h"

namespace tallowfen {

void MSGCenter::Register(std::string_view id, MsgHandler handler) {
  std::lock_guard guard(dicLock_);
  auto it = dic.find(id);
  if (it == dic.end()) {
    auto group = std::make_shared<MsgGroup>(std::string(id));
    group->AddMsg(Msg(std::move(handler)));
    dic.emplace(std::string(id), std::move(group));
    return;
  }
  // Registering the same handler twice for an id still gives one call per message.
  if (!it->second->ContainsMsg(handler)) it->second->AddMsg(Msg(std::move(handler)));
}

void MSGCenter::Remove(std::string_view id, const MsgHandler& handler) {
  std::lock_guard guard(dicLock_);
  auto it = dic.find(id);
  if (it == dic.end()) return;
  if (it->second->ContainsMsg(handler)) it->second->RemoveMsg(handler);
  // Messages already queued share ownership of the group, so erasing it here does not invalidate
  // them.
  if (it->second->GroupLength() == 0) dic.erase(it);
}

void MSGCenter::RunListener(std::string_view id, std::any data) {
  engine::Runtime::Current().Messages().Report(engine::MessageTrace::Event::Published, id, data);
  std::shared_ptr<MsgGroup> group = ContainsId(id);
  // Without subscribers the message is traced but not queued, so a handler registered later will
  // not receive it.
  if (!group) return;
  std::lock_guard waitGuard(waitLock_);
  std::lock_guard paramGuard(paramLock_);
  waitForRun.push_back(std::move(group));
  _paramList.push_back(std::move(data));
}

void MSGCenter::MyUpdate(float /*t*/) {
  std::lock_guard waitGuard(waitLock_);
  std::lock_guard paramGuard(paramLock_);
  // A handler that calls MyUpdate again would deliver the rest of the queue twice.
  if (delivering_) return;
  delivering_ = true;
  // Cleaning up in a destructor covers a throwing handler too; a delivering_ left true would block
  // every later pass.
  struct EndOfPass {
    MSGCenter& c;
    ~EndOfPass() {
      c.waitForRun.clear();
      c._paramList.clear();
      c.delivering_ = false;
    }
  } endOfPass{*this};

  auto& trace = engine::Runtime::Current().Messages();
  // The length is read again every step: what handlers publish is delivered in this pass.
  for (std::size_t i = 0; i < waitForRun.size(); ++i) {
    // The index starts at 0, so exactly MaxDeliveriesPerPass messages have gone out by now;
    // endOfPass discards the rest.
    if (i == MaxDeliveriesPerPass) {
      const std::string name = waitForRun[i]->Name();
      engine::Log::Error(
          "message loop: {} messages delivered in one frame and \"{}\" is still being published; "
          "dropped {} queued messages",
          MaxDeliveriesPerPass, name, waitForRun.size() - i);
      break;
    }
    // Copies: a handler that publishes may grow (and move) both lists.
    std::shared_ptr<MsgGroup> group = std::move(waitForRun[i]);
    std::any data = std::move(_paramList[i]);
    trace.Report(engine::MessageTrace::Event::Delivered, group->Name(), data);
    group->Excute(data);
  }
}

// Returns shared ownership, so the group stays valid after the lock is released.
std::shared_ptr<MsgGroup> MSGCenter::ContainsId(std::string_view id) const {
  std::lock_guard guard(dicLock_);
  auto it = dic.find(id);
  return it == dic.end() ? nullptr : it->second;
}

std::size_t MSGCenter::QueuedCount() const {
  std::lock_guard guard(waitLock_);
  return waitForRun.size();
}

void MSGCenter::Update() { MyUpdate(engine::Runtime::Current().GetTime().UnscaledDeltaTime()); }

}  // namespace tallowfen
