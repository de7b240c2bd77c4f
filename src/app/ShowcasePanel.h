#pragma once
// The showcase screen's panel: a button that plays "tap" and counts its clicks into a text, and
// a toggle that switches that sound. The program shows the showcase until the game's own views
// exist; the run's summary reports the click count.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class Node;
class TemplateSettings;
class Button;
class Text;
class Toggle;
struct AudioClip;
}  // namespace engine

namespace tallowfen::app {

class ShowcasePanel : public engine::Component {
 public:
  // Nodes below the panel it works, found by name when it wakes.
  static constexpr const char* kButtonName = "ShootButton";
  static constexpr const char* kCounterName = "ClickCounter";
  static constexpr const char* kToggleName = "SoundToggle";
  static constexpr const char* kClickSound = "music/tap";

  static constexpr const char* kTemplatePath = "prefab/showcase/showcase";

  // Settings from the template: "button", "toggle" and "counter" name the nodes it works; without
  // them it looks for the nodes named above.
  void Configure(const engine::TemplateSettings& settings);

  int Clicks() const { return clicks_; }
  // The counter's text for a number of clicks.
  static std::string CounterText(int clicks);

  // The panel of the current scene, if one is showing.
  static ShowcasePanel* Find();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();

  engine::Handle<engine::Button> button_;
  engine::Handle<engine::Toggle> toggle_;
  engine::Handle<engine::Text> counter_;
  engine::AudioSource* source_ = nullptr;
  std::shared_ptr<engine::AudioClip> tap_;
  int listener_ = 0;
  int clicks_ = 0;
};

// Registers the panel for templates and shows the showcase template; null (after a log line)
// when the template is missing or broken.
engine::Node* InstallShowcase();

}  // namespace tallowfen::app
