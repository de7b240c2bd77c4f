#pragma once
// Drives the UI of a headless run the way a player would: finds a widget by name, works out
// where it is on the screen and presses and releases there through the backend's input, so
// the click travels the normal way (Input, the UI event system, the widget).
//
//   engine::headless::UiDriver ui(backend);
//   ASSERT_TRUE(ui.Click("StartButton"));

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Node;
}

namespace engine::headless {

class HeadlessBackend;

class UiDriver {
 public:
  explicit UiDriver(HeadlessBackend& backend) : backend_(backend) {}

  // The active UI node with that name ("Panel/Button" narrows it by its parents' names),
  // preferring a button or toggle when several share the name; null when there is none.
  Node* Find(std::string_view name) const;
  // Its centre in screen pixels.
  std::optional<glm::vec2> ScreenCenter(std::string_view name) const;

  // Presses on the named widget's centre in one frame and releases in the next. False, with a
  // log line, when the widget is not on the screen or something else lies on top of its centre
  // (then nothing is pressed). A widget that is not interactable still gets pressed and does
  // nothing, as it would for a player.
  bool Click(std::string_view name, int pointer = 0);
  void ClickAt(glm::vec2 screen, int pointer = 0);
  // Press at from, move in even steps over `frames` frames to to, release there.
  void Drag(glm::vec2 from, glm::vec2 to, int frames = 10, int pointer = 0);

 private:
  HeadlessBackend& backend_;
};

}  // namespace engine::headless
