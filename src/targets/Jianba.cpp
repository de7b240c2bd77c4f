/*
 * Runs one target face from template to teardown and leaves the work it shares with the other
 * kinds to JianbaParts. Configure takes the nodes, Awake subscribes to the hit messages, and Start
 * places the face and its wall and makes this the round's target. From then on Update slides
 * `move` in mode 2 while `yidong` is set, a flag that a message can flip.
 */
#include "targets/Jianba.h"

#include <glm/glm.hpp>

#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "targets/JianbaParts.h"

namespace tallowfen {

void Jianba::Configure(const engine::TemplateSettings& settings) {
  center = settings.NodeRef("center");
  shan = settings.NodeRef("shan");
  move = settings.NodeRef("move");
  JianBaMode = settings.Int("JianBaMode", JianBaMode);
  speed = settings.Float("speed", speed);
  if (!center) engine::Log::Warn("{}: Jianba has no center; arrows cannot score on it", settings.Source());
  if (!move && JianBaMode == 2) engine::Log::Warn("{}: a moving Jianba without move stands still", settings.Source());
}

void Jianba::Awake() {
  JianbaParts::Listen(subscriptions_, this);
  subscriptions_.Add(MsgDefine::Msg_EnableJianbaMove, this, &Jianba::OnJianbaMoveEnable);
}

void Jianba::Start() {
  const float z = JianbaParts::Depth();
  const float y = JianBaMode == 1 ? 0.019f : 0.01f;
  GetNode()->SetPosition(glm::vec3(JianbaParts::LateralX(), y, z));
  wall = JianbaParts::SetWall(GetNode(), z);

  GameConfig& round = GameConfig::GetInstance();
  Announce();
  source = JianbaParts::TakeSource(GetNode());
  // The round's speed is in hundredths and replaces the template's: JianbaSpeed 25 gives 0.25
  // units a second.
  speed = static_cast<float>(round.JianbaSpeed) * 0.01f;
  yidong = true;
}

void Jianba::Update() {
  if (JianBaMode != 2 || !yidong) return;
  engine::Node* m = move.Get();
  if (!m) return;
  glm::vec3 p = m->LocalPosition();
  // Direction is tested along with position, so a face past the limit turns only once: at x =
  // -2.18 going left it turns right, and a next frame still at -2.175 keeps that course.
  if (dir == -1 && p.x <= -MoveLimit)
    dir = 1;
  else if (dir == 1 && p.x >= MoveLimit)
    dir = -1;
  p.x += speed * engine::Runtime::Current().GetTime().DeltaTime() * static_cast<float>(dir);
  m->SetLocalPosition(p);
}

void Jianba::OnDestroy() {
  // The wall is a sibling of the target, not a child, so it has to be destroyed separately.
  if (engine::Node* w = wall.Get()) engine::Destroy(w);
}

void Jianba::OnJianbaPerfect(const std::any&) { JianbaParts::PlayPerfect(source.Get()); }
void Jianba::OnJianbaGreate(const std::any&) { JianbaParts::PlayGreat(source.Get()); }

void Jianba::OnJianbaBlink(const std::any& data) { JianbaParts::Blink(*this, shan.Get(), data); }

void Jianba::OnJianbaMoveEnable(const std::any& data) { JianbaParts::MoveEnable(yidong, data); }

engine::Routine Jianba::DelayHide(engine::Handle<engine::Node> node) { return JianbaParts::DelayHide(node); }

}  // namespace tallowfen
