#pragma once
// Routines: C++20 coroutines that a component starts and the frame loop resumes.
//
//   engine::Routine Blink() {
//     co_await engine::WaitSeconds(0.3f);      // game time (follows the time scale)
//     co_await engine::WaitRealSeconds(1.0f);  // real time
//     co_await engine::NextFrame();
//     co_await OtherRoutine();                 // runs another routine to its end
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait; afterwards it is resumed after the frame's update
// pass. It stops for good when its owner is destroyed or its node is deactivated.

#include "engine/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
class Runtime;

namespace detail {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until };

// Shared by a routine and every routine it awaits: what the chain waits for and which frame of
// the chain runs next.
struct RoutineChain {
  coro::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double resumeAt = 0.0;
  std::uint64_t waitFrame = 0;
  std::function<bool()> until;
  bool failed = false;
};

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    detail::RoutineChain* chain = nullptr;
    coro::coroutine_handle<> parent;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using CoroutineHandle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(CoroutineHandle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  CoroutineHandle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the awaiting one until it ends.
  struct Awaiter {
    CoroutineHandle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }
  Awaiter operator co_await() const&& noexcept { return Awaiter{handle_}; }

 private:
  CoroutineHandle handle_;
};

struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  explicit WaitRealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first frame (after this one) on which the condition holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle h) const;
  void await_resume() const noexcept {}
};

// Identifies a started routine, for StopRoutine.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAllOf(const Component* owner);
  // Resumes every routine whose wait is over; called once per frame after the update pass.
  void Step();
  std::size_t Count() const { return entries_.size(); }
  bool IsRunning(RoutineId id) const;

 private:
  struct Entry {
    std::uint64_t id;
    Handle<Component> owner;
    const Component* ownerKey;
    Routine::CoroutineHandle root;
    std::unique_ptr<detail::RoutineChain> chain;
    bool running = false;
    bool stopRequested = false;
  };

  void Resume(Entry& entry);
  bool Ready(const Entry& entry) const;
  void Finish(std::uint64_t id);
  Entry* FindEntry(std::uint64_t id);

  Runtime& runtime_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::uint64_t> stepIds_;  // Step's list, kept so a frame allocates nothing
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
