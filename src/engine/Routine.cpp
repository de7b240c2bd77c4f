/*
 * Runs the coroutines that components start, each as an entry owning the outermost coroutine frame
 * and a chain record shared with the routines it awaits. A wait writes its kind and deadline into
 * the chain and suspends back to the scheduler; Step later tests that record and resumes the
 * chain's leaf, the innermost routine. Awaiting a routine and finishing it move the leaf down and
 * up without going through the scheduler. Entries are looked up by id, because resumed code may
 * start or stop routines and so change the list.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

// ---- coroutine plumbing -----------------------------------------------------------

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // The outermost routine has no parent, so it returns the no-op handle and control falls back to
  // Resume. After a failure the parent is not continued either: Resume sees the flag and destroys
  // the whole chain.
  if (p.parent && p.chain && !p.chain->failed) {
    p.chain->leaf = p.parent;
    return p.parent;  // back into the awaiting routine, right away
  }
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine failed: {}", e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown error");
  }
  // The exception ends here, so an awaiting routine cannot catch it.
  if (chain) chain->failed = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(CoroutineHandle parent) noexcept {
  promise_type& c = child.promise();
  c.chain = parent.promise().chain;
  c.parent = parent;
  // Later resumes enter the child directly; the parent stays suspended until FinalAwaiter hands
  // control back.
  if (c.chain) c.chain->leaf = child;
  return child;
}

namespace {

void SetWait(Routine::CoroutineHandle h, detail::WaitKind kind, double seconds) {
  detail::RoutineChain* chain = h.promise().chain;
  if (!chain) return;
  Runtime& rt = Runtime::Current();
  chain->wait = kind;
  chain->waitFrame = rt.GetTime().FrameCount();
  const double base = kind == detail::WaitKind::RealSeconds ? rt.GetTime().RealTime() : rt.GetTime().GameTime();
  // WaitSeconds(0.3) begun at game time 2.0 gives 2.3. Ready ignores this value for NextFrame and
  // Until.
  chain->resumeAt = base + seconds;
  chain->until = nullptr;
}

}  // namespace

void WaitSeconds::await_suspend(Routine::CoroutineHandle h) const { SetWait(h, detail::WaitKind::GameSeconds, seconds); }
void WaitRealSeconds::await_suspend(Routine::CoroutineHandle h) const {
  SetWait(h, detail::WaitKind::RealSeconds, seconds);
}
void NextFrame::await_suspend(Routine::CoroutineHandle h) const { SetWait(h, detail::WaitKind::NextFrame, 0.0); }
void WaitUntil::await_suspend(Routine::CoroutineHandle h) const {
  SetWait(h, detail::WaitKind::Until, 0.0);
  // Must follow SetWait, which clears the condition.
  if (auto* chain = h.promise().chain) chain->until = condition;
}

// ---- scheduler --------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  // Release took these frames from their Routine objects, so nothing else destroys them.
  for (auto& e : entries_)
    if (e->root) e->root.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid() || runtime_.ShuttingDown()) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->ownerKey = owner;
  entry->root = routine.Release();
  entry->chain = std::make_unique<detail::RoutineChain>();
  entry->chain->leaf = entry->root;
  entry->root.promise().chain = entry->chain.get();
  const std::uint64_t id = entry->id;
  entries_.push_back(std::move(entry));
  // Runs at once up to its first wait.
  if (Entry* e = FindEntry(id)) Resume(*e);
  // The id is empty when the routine ended, failed or was stopped before its first wait.
  return IsRunning(RoutineId{id}) ? RoutineId{id} : RoutineId{};
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == id.value && !e->stopRequested; });
}

void RoutineScheduler::Resume(Entry& entry) {
  const std::uint64_t id = entry.id;
  entry.running = true;
  entry.chain->wait = detail::WaitKind::None;
  entry.chain->leaf.resume();
  // The routine may have stopped itself (or been stopped) while it ran; look it up again.
  Entry* e = FindEntry(id);
  if (!e) return;
  e->running = false;
  if (e->stopRequested || e->chain->failed || e->root.done()) Finish(id);
}

void RoutineScheduler::Finish(std::uint64_t id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->id == id; });
  if (it == entries_.end()) return;
  // Taken off the list before its frame is destroyed: destructors of the routine's locals may call
  // the scheduler, and must not find this entry again.
  std::unique_ptr<Entry> entry = std::move(*it);
  entries_.erase(it);
  if (entry->root) entry->root.destroy();  // also destroys the awaited routines it holds
}

void RoutineScheduler::Stop(RoutineId id) {
  Entry* e = FindEntry(id.value);
  if (!e) return;
  // Only a suspended coroutine may be destroyed.
  if (e->running)
    e->stopRequested = true;  // stopping itself: finish once it suspends
  else
    Finish(id.value);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  // Ids are gathered first because Stop can erase from the list being walked.
  std::vector<std::uint64_t> ids;
  for (auto& e : entries_)
    if (e->ownerKey == owner) ids.push_back(e->id);
  for (auto id : ids) Stop(RoutineId{id});
}

bool RoutineScheduler::Ready(const Entry& entry) const {
  const auto& chain = *entry.chain;
  const Time& time = runtime_.GetTime();
  if (time.FrameCount() <= chain.waitFrame) return false;  // never within the frame it began waiting
  switch (chain.wait) {
    case detail::WaitKind::None:
    case detail::WaitKind::NextFrame: return true;
    // The tolerance absorbs rounding in summed frame times: 2.2999999999 still meets a deadline of
    // 2.3.
    case detail::WaitKind::GameSeconds: return time.GameTime() + 1e-9 >= chain.resumeAt;
    case detail::WaitKind::RealSeconds: return time.RealTime() + 1e-9 >= chain.resumeAt;
    case detail::WaitKind::Until: return !chain.until || chain.until();
  }
  return true;
}

void RoutineScheduler::Step() {
  std::vector<std::uint64_t> ids = std::move(stepIds_);
  ids.clear();
  // Working from a copy of the ids lets routines start and end during the pass; one started now is
  // not in it.
  for (auto& e : entries_) ids.push_back(e->id);
  struct Keep {
    std::vector<std::uint64_t>& ids;
    std::vector<std::uint64_t>& into;
    ~Keep() { into = std::move(ids); }
  } keep{ids, stepIds_};
  for (auto id : ids) {
    Entry* e = FindEntry(id);
    if (!e || e->running) continue;
    Component* owner = e->owner.Get();
    // This ends the routine whatever it waits for; reactivating the node later does not bring it
    // back.
    if (!owner || owner->IsDestroyRequested() || !owner->GetNode()->ActiveInHierarchy()) {
      Finish(id);
      continue;
    }
    if (Ready(*e)) Resume(*e);
  }
}

}  // namespace engine
