#pragma once
// The base of the small modal prompts: a card (`bg`) that drops in from above when the panel is
// created and flies back up before the panel destroys itself, and a place on the back-key stack
// for the panel's whole life.
//
// Once the card is on its way out the panel is closing: further buttons and back keys are
// ignored, so a quick second tap can neither pay twice nor send its messages twice.

#include <functional>

#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/template/TemplateSettings.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace tallowfen {

class SlidePanel : public engine::Component, public LayerOderInterface {
 public:
  // Where the card rests, how far above it starts and where it leaves to (canvas units).
  static constexpr float RestY = 100.0f;
  static constexpr float EnterLift = 1700.0f;
  static constexpr float LeaveY = 1800.0f;
  static constexpr float EnterDelay = 0.3f;
  static constexpr float SlideTime = 0.3f;

  engine::Handle<engine::RectTransform> bg;

  bool IsClosing() const { return closing_; }

  // Starts the drop-in: the card is lifted out of sight at once and falls into place after a
  // short pause.
  void IntoAct();
  // Starts the fly-out; `end` runs when the card is gone. False (and nothing happens) when the
  // panel is already closing.
  bool OutToAct(std::function<void()> end);

 protected:
  // Notes the template's `bg` card and `ok` / `close` buttons; their widgets are taken on
  // creation, once the whole instance stands.
  void ConfigureSlide(const engine::TemplateSettings& settings);
  // The component on a node the template named, null when either is missing.
  template <typename T>
  static T* Widget(const engine::Handle<engine::Node>& node) {
    engine::Node* n = node.Get();
    return n ? n->GetComponent<T>() : nullptr;
  }
  void Awake() override;
  // Panels made hidden (and shown when their view is ready) drop in on their first frame on
  // screen instead: a drop-in started while hidden would be stopped with the panel.
  void Start() override;
  bool slideOnStart = false;

  virtual void OnClickOk() = 0;
  virtual void OnClickClose() = 0;

 private:
  BackKeyEntry backKey_;  // its place on the back-key stack while it is up
  engine::Routine DropIn();
  void Hook(engine::Button* button, bool ok);

  engine::Handle<engine::Node> bgNode_;
  engine::Handle<engine::Node> okNode_;
  engine::Handle<engine::Node> closeNode_;
  engine::RoutineId dropIn_;
  engine::TweenPtr enterTween_;
  bool closing_ = false;
};

}  // namespace tallowfen
