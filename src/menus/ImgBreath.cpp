#include "menus/ImgBreath.h"

#include "engine/Runtime.h"

namespace tallowfen {

void ImgBreath::Breathe(float speed) {
  engine::Node* node = myTransform.Get();
  if (!node) return;
  const glm::vec3 scale = node->LocalScale();
  // Turn first, so the step of this frame already goes the new way.
  if (flag < 0.0f && scale.x <= MinScale) flag = 1.0f;
  if (flag > 0.0f && scale.x >= MaxScale) flag = -1.0f;
  const float step = speed * engine::Runtime::Current().GetTime().DeltaTime() * flag;
  node->SetLocalScale(scale + glm::vec3(step));
}

}  // namespace tallowfen
