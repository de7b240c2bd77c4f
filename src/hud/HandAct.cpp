#include "hud/HandAct.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/UiTweens.h"

namespace tallowfen {

void HandAct::Configure(const engine::TemplateSettings& settings) {
  pos1 = settings.Vec2("pos1", pos1);
  pos2 = settings.Vec2("pos2", pos2);
}

void HandAct::Start() {
  myTransform = GetNode()->GetComponent<engine::RectTransform>();
  engine::RectTransform* rect = myTransform.Get();
  if (!rect) return;
  // Each pass starts where the last one ended, so the loop never jumps.
  rect->SetAnchoredPosition(pos2);
  auto seq = engine::Sequence::Create();
  seq->Append(engine::Tweens::AnchorPos(rect, pos1, StepTime));
  seq->Append(engine::Tweens::AnchorPos(rect, pos2, StepTime));
  seq->SetLoops(-1).SetTarget(GetNode());
}

}  // namespace tallowfen
