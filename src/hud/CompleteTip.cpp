/*
 * Scales the banner's node along x from 0 to 1 and back, then destroys it. Awake resolves the
 * text, Start writes it and flattens the node, and the Show routine times the rest: opening from
 * 0.2 s, closing from 2.5 s.
 */
#include "hud/CompleteTip.h"

#include "engine/Ease.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace tallowfen {

void CompleteTip::Configure(const engine::TemplateSettings& settings) { showTxtNode_ = settings.NodeRef("showTxt"); }

void CompleteTip::Awake() {
  myTransform = GetNode();
  if (engine::Node* n = showTxtNode_.Get()) showTxt = n->GetComponent<engine::Text>();
}

void CompleteTip::Start() {
  if (engine::Text* t = showTxt.Get()) t->text = txt;
  myTransform->SetLocalScale({0.0f, 1.0f, 1.0f});
  StartRoutine(Show());
}

engine::Routine CompleteTip::Show() {
  co_await engine::WaitSeconds(OpenDelay);
  engine::Tweens::ScaleTo(myTransform, glm::vec3(1.0f), OpenTime)->SetEase(engine::Ease::OutBack);
  // ShowTime counts from the routine's start, so the 0.2 s already waited come off, leaving 2.3 s.
  co_await engine::WaitSeconds(ShowTime - OpenDelay);
  engine::Node* node = myTransform;
  engine::Tweens::ScaleTo(node, glm::vec3(0.0f, 1.0f, 1.0f), CloseTime)
      ->SetEase(engine::Ease::OutSine)
      .OnComplete([node] { engine::Destroy(node); });
}

}  // namespace tallowfen
