/*
 * Slides a modal card in and out. Awake or Start, depending on `slideOnStart`, lifts the card and
 * takes the back key; a routine waits, then a tween drops the card. OutToAct cancels both, flies
 * the card up and runs the caller's end step, and `closing_` lets that begin only once.
 */
#include "menus/SlidePanel.h"

#include <utility>

#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/ui/UiTweens.h"

namespace tallowfen {

void SlidePanel::ConfigureSlide(const engine::TemplateSettings& settings) {
  bgNode_ = settings.NodeRef("bg");
  okNode_ = settings.NodeRef("ok");
  closeNode_ = settings.NodeRef("close");
  if (!bgNode_) engine::Log::Warn("{}: the panel has no card (bg) to slide", settings.Source());
}

void SlidePanel::Awake() {
  bg = Widget<engine::RectTransform>(bgNode_);
  Hook(Widget<engine::Button>(okNode_), true);
  Hook(Widget<engine::Button>(closeNode_), false);
  // A derived class must set `slideOnStart` before calling this Awake, or the panel would enter
  // here and again in Start.
  if (slideOnStart) return;
  IntoAct();
  backKey_.Enter(*this);
}

void SlidePanel::Start() {
  if (!slideOnStart) return;
  IntoAct();
  backKey_.Enter(*this);
}

void SlidePanel::Hook(engine::Button* button, bool ok) {
  if (!button) return;
  engine::Handle<SlidePanel> self(this);
  button->onClick.AddListener([self, ok] {
    SlidePanel* panel = self.Get();
    if (!panel) return;
    if (ok)
      panel->OnClickOk();
    else
      panel->OnClickClose();
  });
}

void SlidePanel::IntoAct() {
  engine::RectTransform* card = bg.Get();
  if (!card) return;
  // The lift is relative to the laid-out position, but the drop ends at a fixed point: a card at y
  // 100 starts at 1800 and lands at 100.
  card->SetAnchoredPosition(card->AnchoredPosition() + glm::vec2(0.0f, EnterLift));
  dropIn_ = StartRoutine(DropIn());
}

engine::Routine SlidePanel::DropIn() {
  co_await engine::WaitSeconds(EnterDelay);
  if (engine::RectTransform* card = bg.Get()) {
    enterTween_ = engine::Tweens::AnchorPos(card, {0.0f, RestY}, SlideTime);
    enterTween_->SetEase(engine::Ease::OutBack);
  }
}

bool SlidePanel::OutToAct(std::function<void()> end) {
  if (closing_) return false;
  closing_ = true;
  // A card still dropping in must not fight the way out.
  if (dropIn_) StopRoutine(dropIn_);
  if (enterTween_) enterTween_->Kill();
  // With no card the sequence holds just the end step, so the panel can still close.
  auto seq = engine::Sequence::Create();
  if (engine::RectTransform* card = bg.Get()) {
    auto leave = engine::Tweens::AnchorPos(card, {0.0f, LeaveY}, SlideTime);
    leave->SetEase(engine::Ease::OutSine);
    seq->Append(leave);
  }
  // Bound to the panel: a panel removed with its view mid-flight never runs its end step.
  seq->AppendCallback(std::move(end)).SetTarget(GetNode());
  return true;
}

}  // namespace tallowfen
