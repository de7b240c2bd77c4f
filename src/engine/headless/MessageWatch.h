#pragma once
// Watches the game's message traffic for a test: what was delivered between two checks.
//
//   engine::headless::MessageWatch watch(runtime);
//   backend.RunFrames(10);
//   EXPECT_EQ(watch.Take(), (std::vector<std::string>{"Msg_LoadDone"}));

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MessageTrace.h"
#include "engine/Runtime.h"

namespace engine::headless {

class MessageWatch {
 public:
  struct Entry {
    std::string name;
    std::any payload;
    std::uint64_t frame;
  };

  explicit MessageWatch(Runtime& runtime, MessageTrace::Event event = MessageTrace::Event::Delivered)
      : runtime_(runtime) {
    id_ = runtime.Messages().Subscribe([this, event](MessageTrace::Event e, std::string_view name, const std::any& p) {
      if (e == event) entries_.push_back({std::string(name), p, runtime_.GetTime().FrameCount()});
    });
  }
  ~MessageWatch() { runtime_.Messages().Unsubscribe(id_); }
  MessageWatch(const MessageWatch&) = delete;
  MessageWatch& operator=(const MessageWatch&) = delete;

  // Names seen since the last Take (or since the watch began), in order; starts afresh.
  std::vector<std::string> Take() {
    std::vector<std::string> names;
    for (auto& e : entries_) names.push_back(e.name);
    entries_.clear();
    return names;
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  int Count(std::string_view name) const {
    int n = 0;
    for (auto& e : entries_) n += e.name == name;
    return n;
  }
  bool Saw(std::string_view name) const { return Count(name) > 0; }
  void Clear() { entries_.clear(); }

 private:
  Runtime& runtime_;
  int id_;
  std::vector<Entry> entries_;
};

}  // namespace engine::headless
