/*
 * Builds one endless tween sequence on the node's own text, fading down and then up, so a full
 * blink takes 1.6 s; without a text it does nothing.
 */
#include "menus/TextFade.h"

#include "engine/Ease.h"
#include "engine/ui/UiTweens.h"

namespace tallowfen {

void TextFade::Start() {
  txt = GetComponent<engine::Text>();
  engine::Text* label = txt.Get();
  if (!label) return;
  auto down = engine::Tweens::Fade(label, LowAlpha, HalfPeriod);
  down->SetEase(engine::Ease::Linear);
  auto up = engine::Tweens::Fade(label, 1.0f, HalfPeriod);
  up->SetEase(engine::Ease::Linear);
  auto seq = engine::Sequence::Create();
  seq->Append(down).Append(up).SetLoops(-1).SetTarget(GetNode());
}

}  // namespace tallowfen
