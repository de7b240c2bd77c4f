/*
 * Drives an animal target by its local x rotation: up turns it towards 0, down turns it towards 90
 * and then destroys the node. Awake subscribes to the messages, Start places the target and
 * decides whether it has to rise, and Update does the turning in game time. Sounds, blinking and
 * the wall are left to JianbaParts.
 */
#include "targets/AnimalJianba.h"

#include <glm/glm.hpp>

#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "targets/JianbaParts.h"

namespace tallowfen {

namespace {
constexpr float kFlat = 90.0f;
// Rotation read back from the node carries float noise; an angle this close to flat or upright
// counts as there, so the fall ends in the frame that brings it to 90.
constexpr float kAngleSlack = 1e-3f;
}  // namespace

void AnimalJianba::Configure(const engine::TemplateSettings& settings) {
  center = settings.NodeRef("center");
  shan = settings.NodeRef("shan");
  JianBaMode = settings.Int("JianBaMode", JianBaMode);
  if (!center) engine::Log::Warn("{}: AnimalJianba has no center; arrows cannot score on it", settings.Source());
}

void AnimalJianba::Awake() {
  myTransform = GetNode();
  JianbaParts::Listen(subscriptions_, this);
  subscriptions_.Add(MsgDefine::Msg_JianbaDown, this, &AnimalJianba::PullDown);
}

void AnimalJianba::Start() {
  const float z = JianbaParts::Depth();
  const float r = engine::Runtime::Current().GetRandom().Range(-RandomX, RandomX);
  GetNode()->SetPosition(glm::vec3(JianbaParts::LateralX() + r, 0.15f, z));
  wall = JianbaParts::SetWall(GetNode(), z);
  Announce();
  source = JianbaParts::TakeSource(GetNode());
  // A SetPullDown made before Start leaves a tilt of 90, which starts the rise; an upright animal
  // reads 0 and stays as it is.
  if (TiltX() > 0.0f) up = true;
}

float AnimalJianba::TiltX() const {
  const float x = GetNode()->LocalEulerAngles().x;
  // A reading of 350 becomes -10, while 90 stays 90.
  return x > 180.0f ? x - 360.0f : x;
}

void AnimalJianba::Update() {
  engine::Node* self = GetNode();
  const float step = TurnSpeed * engine::Runtime::Current().GetTime().DeltaTime();
  const glm::vec3 e = self->LocalEulerAngles();
  const float x = TiltX();
  // The fall is tested first, so a hit during the rise turns the animal back from the angle it has
  // reached.
  if (down && x <= kFlat) {
    const float nx = x + step;
    self->SetLocalEulerAngles(glm::vec3(nx, e.y, e.z));
    // With the slack, 89.9995 already counts as flat.
    if (nx >= kFlat - kAngleSlack) {
      down = false;
      engine::Destroy(self);
    }
  } else if (up && x > 0.0f) {
    const float nx = x - step;
    self->SetLocalEulerAngles(glm::vec3(nx, e.y, e.z));
    if (nx <= kAngleSlack) {
      up = false;
      // Removes the overshoot: from 3 degrees with a step of 6, nx is -3 and is set back to 0. The
      // y and z angles are cleared too.
      self->SetLocalEulerAngles(glm::vec3(0.0f));
    }
  }
}

void AnimalJianba::OnDestroy() {
  // The handle is empty when Start never ran or the wall has already gone.
  if (engine::Node* w = wall.Get()) engine::Destroy(w);
}

void AnimalJianba::SetPullDown() { GetNode()->SetLocalEulerAngles(glm::vec3(kFlat, 0.0f, 0.0f)); }

// Only sets the flag and leaves the turning to Update, so a repeated message does not restart a
// fall.
void AnimalJianba::PullDown(const std::any&) { down = true; }
void AnimalJianba::OnJianbaPerfect(const std::any&) { JianbaParts::PlayPerfect(source.Get()); }
void AnimalJianba::OnJianbaGreate(const std::any&) { JianbaParts::PlayGreat(source.Get()); }

void AnimalJianba::OnJianbaBlink(const std::any& data) { JianbaParts::Blink(*this, shan.Get(), data); }

engine::Routine AnimalJianba::DelayHide(engine::Handle<engine::Node> node) { return JianbaParts::DelayHide(node); }

}  // namespace tallowfen
