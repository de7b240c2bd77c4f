/*
 * Builds one endless tween sequence when the element starts, so the beat needs no code per frame.
 */
#include "menus/ImageHeartBeat.h"

#include "engine/Ease.h"
#include "engine/Tween.h"

namespace tallowfen {

void ImageHeartBeat::Start() {
  myTransform = GetNode();
  engine::Node* node = myTransform.Get();
  auto swell = engine::Tweens::ScaleTo(node, BeatScale, BeatTime);
  swell->SetEase(engine::Ease::Linear);
  auto settle = engine::Tweens::ScaleTo(node, 1.0f, BeatTime);
  settle->SetEase(engine::Ease::Linear);
  auto seq = engine::Sequence::Create();
  // One loop lasts 1.0 + 0.2 + 0.2 = 1.4 seconds, and -1 repeats it without end.
  seq->AppendInterval(Pause).Append(swell).Append(settle).SetLoops(-1).SetTarget(node);
}

}  // namespace tallowfen
