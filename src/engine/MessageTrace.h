#pragma once
// A tap on the game's message traffic. The game's message centre reports what it publishes
// and delivers; tools and tests watch it without knowing the game.

#include <any>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class MessageTrace {
 public:
  enum class Event { Published, Delivered };
  using Observer = std::function<void(Event, std::string_view name, const std::any& payload)>;

  int Subscribe(Observer observer) {
    observers_.emplace_back(nextId_, std::move(observer));
    return nextId_++;
  }
  void Unsubscribe(int id) {
    std::erase_if(observers_, [id](const auto& p) { return p.first == id; });
  }
  void Report(Event event, std::string_view name, const std::any& payload) const {
    if (observers_.empty()) return;
    auto copy = observers_;
    for (auto& [id, observer] : copy) observer(event, name, payload);
  }

 private:
  std::vector<std::pair<int, Observer>> observers_;
  int nextId_ = 1;
};

}  // namespace engine
