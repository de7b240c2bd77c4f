/*
 * Gives the round's panels their shared entrance, exit and button handling. ConfigurePanel and
 * BindButton collect handles and actions, and Awake resolves them to components, so both must run
 * before it. IntoAct starts a delayed drop; OutToAct cancels it, flies the card out and runs the
 * caller's end step. Leave and OutToAct set the same closing flag, which is not cleared again and
 * shuts out later clicks.
 */
#include "menus/RoundPanel.h"

#include <string>

#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace tallowfen {

void RoundPanel::ConfigurePanel(const engine::TemplateSettings& settings) {
  bgNode_ = settings.NodeRef("bg");
  Native = settings.Bool("Native", false);
  if (!bgNode_) engine::Log::Warn("{}: the panel has no card (bg) to slide", settings.Source());
}

// A missing key is logged and skipped, so the panel still opens, without that button.
void RoundPanel::BindButton(const engine::TemplateSettings& settings, std::string_view key,
                            std::function<void()> action) {
  engine::Handle<engine::Node> node = settings.NodeRef(key);
  if (!node) {
    engine::Log::Warn("{}: no button \"{}\"", settings.Source(), key);
    return;
  }
  buttons_.emplace_back(node, std::move(action));
}

void RoundPanel::Awake() {
  if (engine::Node* n = bgNode_.Get()) bg = n->GetComponent<engine::RectTransform>();
  engine::Handle<RoundPanel> self(this);
  for (auto& [node, action] : buttons_) {
    engine::Node* n = node.Get();
    engine::Button* button = n ? n->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    // The action is copied into the listener, which then needs nothing from buttons_. Derived
    // panels' actions capture their own `this`, so the handle is checked before the action is
    // called.
    button->onClick.AddListener([self, action = action] {
      RoundPanel* panel = self.Get();
      if (panel && !panel->IsClosing()) action();
    });
  }
  backKey_.Enter(*this);
}

void RoundPanel::DestroySelf() { engine::Destroy(GetNode()); }

void RoundPanel::SetActive(const engine::Handle<engine::Node>& node, bool active) {
  if (engine::Node* n = node.Get()) n->SetActive(active);
}

void RoundPanel::SetText(const engine::Handle<engine::Node>& node, const std::string& text) {
  engine::Node* n = node.Get();
  if (engine::Text* t = n ? n->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void RoundPanel::IntoAct(float lift, float restY) {
  engine::RectTransform* card = bg.Get();
  if (!card) return;
  // The lift is relative to the template's position but the landing is absolute: by default a card
  // at y 100 jumps to 1800 and comes to rest at 100.
  card->SetAnchoredPosition(card->AnchoredPosition() + glm::vec2(0.0f, lift));
  dropIn_ = StartRoutine(DropIn(restY));
}

engine::Routine RoundPanel::DropIn(float restY) {
  co_await engine::WaitSeconds(EnterDelay);
  // Looked up again after the wait, since the card may have gone in the meantime.
  if (engine::RectTransform* card = bg.Get()) {
    enterTween_ = engine::Tweens::AnchorPos(card, {0.0f, restY}, SlideTime);
    enterTween_->SetEase(engine::Ease::OutBack);
  }
}

bool RoundPanel::Leave() {
  if (closing_) return false;
  closing_ = true;
  return true;
}

bool RoundPanel::OutToAct(int legs, std::function<void()> end) {
  if (closing_) return false;
  closing_ = true;
  // A card still dropping in must not fight the way out.
  if (dropIn_) StopRoutine(dropIn_);
  // Stopping the routine covers the delay before this tween exists; killing the tween covers the
  // slide itself.
  if (enterTween_) enterTween_->Kill();
  auto seq = engine::Sequence::Create();
  if (engine::RectTransform* card = bg.Get()) {
    // Each leg takes SlideTime, so two legs put the end step about 0.6 seconds away. With no legs
    // or no card the callback is still appended and `end` still runs.
    for (int i = 0; i < legs; ++i) {
      auto leave = engine::Tweens::AnchorPos(card, {0.0f, LeaveY}, SlideTime);
      leave->SetEase(engine::Ease::OutSine);
      seq->Append(leave);
    }
  }
  // Bound to the panel: a panel removed with its view mid-flight never runs its end step.
  seq->AppendCallback(std::move(end)).SetTarget(GetNode());
  return true;
}

}  // namespace tallowfen
