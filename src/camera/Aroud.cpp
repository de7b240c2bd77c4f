/*
 * Adds a small yaw step each frame while turning is on, scaled by frame time so the speed does not
 * depend on the frame rate.
 */
#include "camera/Aroud.h"

#include "engine/Runtime.h"

namespace tallowfen {

void Aroud::Configure(const engine::TemplateSettings& settings) { around = settings.Bool("around", around); }

void Aroud::Awake() { myTransform = GetNode(); }

void Aroud::LateUpdate() {
  if (!around) return;
  engine::Node* node = myTransform.Get();
  if (!node) return;
  const glm::vec3 e = node->LocalEulerAngles();
  const float dt = engine::Runtime::Current().GetTime().DeltaTime();
  // Pitch is kept and roll forced to 0; a 0.02 s frame turns 0.1 degrees.
  node->SetLocalEulerAngles(glm::vec3(e.x, e.y + TurnSpeed * dt, 0.0f));
}

}  // namespace tallowfen
