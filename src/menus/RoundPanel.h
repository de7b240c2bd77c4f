#pragma once
// The base of the panels over a single-player round (win, lose, revive, earn, rating, pause): a
// card (`bg`) that drops in from above when the panel is created and flies back up before the
// panel goes, the buttons the template binds by name, and a place on the back-key stack for the
// panel's whole life.
//
// The variants laid out round a native advertisement (`Native`) stand still: they neither drop
// in nor fly out. Once a panel is closing, its buttons and the back key are ignored, so a quick
// second tap cannot send its messages twice.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "screens/BackKeyEntry.h"
#include "screens/LayerOderInterface.h"

namespace tallowfen {

class RoundPanel : public engine::Component, public LayerOderInterface {
 public:
  static constexpr float RestY = 100.0f;
  static constexpr float EnterLift = 1700.0f;
  static constexpr float LeaveY = 1800.0f;
  static constexpr float EnterDelay = 0.3f;
  static constexpr float SlideTime = 0.3f;

  engine::Handle<engine::RectTransform> bg;
  bool Native = false;

  bool IsClosing() const { return closing_; }

  // Lifts the card by `lift` at once and drops it to `restY` after a short pause.
  void IntoAct(float lift = EnterLift, float restY = RestY);
  // Flies the card out `legs` times in a row (a second leg finds it already gone and only takes
  // its time) and then runs `end`. False, doing nothing, when the panel is already closing.
  bool OutToAct(int legs, std::function<void()> end);
  // The panel goes with the view it is leaving for: it only stops answering. False when it is
  // already closing.
  bool Leave();

 protected:
  // Takes `bg` and `Native` from the template's settings.
  void ConfigurePanel(const engine::TemplateSettings& settings);
  // The template's button under `key` runs `action` when clicked while the panel is open.
  void BindButton(const engine::TemplateSettings& settings, std::string_view key, std::function<void()> action);
  // The settings' node under key, or null.
  static engine::Handle<engine::Node> Ref(const engine::TemplateSettings& settings, std::string_view key) {
    return settings.NodeRef(key);
  }
  static void SetActive(const engine::Handle<engine::Node>& node, bool active);
  static void SetText(const engine::Handle<engine::Node>& node, const std::string& text);

  // Wires the buttons and goes on the back-key stack; derived panels fill themselves first.
  void Awake() override;
  // Removes the panel at the end of the frame.
  void DestroySelf();

  BackKeyEntry backKey_;  // its place on the back-key stack while it is up

 private:
  engine::Routine DropIn(float restY);

  engine::Handle<engine::Node> bgNode_;
  std::vector<std::pair<engine::Handle<engine::Node>, std::function<void()>>> buttons_;
  engine::RoutineId dropIn_;
  engine::TweenPtr enterTween_;
  bool closing_ = false;
};

}  // namespace tallowfen
