/*
 * Moves a target face round a loop of waypoints and answers hits through JianbaParts. Start places
 * the target, announces it and collects the waypoints into `posList`, which Update then follows.
 * Update alternates between two states held in `reachNext`: choosing the next leg, and stepping
 * along `dir` until the waypoint is close enough. It does nothing below mode 5, while `yidong` is
 * off or when PathReady fails.
 */
#include "targets/SpecialJianba.h"

#include <fmt/format.h>

#include "core/MsgDefine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "gameplay/GameConfig.h"
#include "targets/JianbaParts.h"

namespace tallowfen {

void SpecialJianba::Configure(const engine::TemplateSettings& settings) {
  center = settings.NodeRef("center");
  shan = settings.NodeRef("shan");
  move = settings.NodeRef("move");
  JianBaMode = settings.Int("JianBaMode", JianBaMode);
  ListSize = settings.Int("ListSize", ListSize);
  speed = settings.Float("speed", speed);
  if (!center) engine::Log::Warn("{}: SpecialJianba has no center; arrows cannot score on it", settings.Source());
  if (JianBaMode >= 5 && (ListSize < 2 || !move))
    engine::Log::Warn("{}: a path needs move and ListSize of at least 2; the target stands still", settings.Source());
}

void SpecialJianba::Awake() {
  myTransform = GetNode();
  JianbaParts::Listen(subscriptions_, this);
  subscriptions_.Add(MsgDefine::Msg_EnableJianbaMove, this, &SpecialJianba::OnJianbaMoveEnable);
}

void SpecialJianba::Start() {
  const float z = JianbaParts::Depth();
  GetNode()->SetPosition(glm::vec3(JianbaParts::LateralX(), 0.15f, z));
  wall = JianbaParts::SetWall(GetNode(), z);

  GameConfig& round = GameConfig::GetInstance();
  Announce();
  source = JianbaParts::TakeSource(GetNode());
  speed = static_cast<float>(round.JianbaSpeed) * 0.01f;
  yidong = true;

  posList.clear();
  for (int i = 0; i < ListSize; ++i) {
    const std::string name = fmt::format(fmt::runtime(WayFormat), i);
    engine::Node* way = nullptr;
    for (engine::Node* child : GetNode()->Children())
      if (child->Name() == name) {
        way = child;
        break;
      }
    if (!way) engine::Log::Warn("{}: waypoint \"{}\" is missing; the target stands still", Name(), name);
    // A missing waypoint is stored as a null handle, not skipped, so entry i stays waypoint i and
    // PathReady can see the gap.
    posList.emplace_back(way);
  }
}

// Asked on each frame of travel, because Update dereferences the entries of `posList` unchecked
// and a handle can become null after Start.
bool SpecialJianba::PathReady() const {
  if (posList.size() < 2 || !move) return false;
  for (const auto& way : posList)
    if (!way) return false;
  return true;
}

void SpecialJianba::Update() {
  if (JianBaMode < 5 || !yidong || !PathReady()) return;
  engine::Node* m = move.Get();
  const glm::vec3 here = m->LocalPosition();
  if (reachNext) {
    curIndex = nextIndex;
    // Both indexes start at 0 with `reachNext` set, so the first leg leads to waypoint 1. With
    // ListSize 3 the order is 1, 2, 0, 1 and so on.
    nextIndex = nextIndex + 1 == ListSize ? 0 : nextIndex + 1;
    // Measured from where the face is, not from the waypoint just reached, so stopping a little
    // short or past it does not add up over the laps.
    const glm::vec3 leg = posList[nextIndex]->LocalPosition() - here;
    // A leg of no length has no direction: it is over at once and the next one is chosen.
    if (glm::length(leg) <= 0.0f) return;
    dir = glm::normalize(leg);
    reachNext = false;
    return;
  }
  const float step = speed * engine::Runtime::Current().GetTime().DeltaTime();
  const glm::vec3 p = here + dir * step;
  m->SetLocalPosition(p);
  // Within one step counts as arrived, so the face cannot jump past unnoticed: 0.05 away with a
  // step of 0.03 it ends 0.02 short, and the next frame chooses a new leg.
  if (glm::distance(p, posList[nextIndex]->LocalPosition()) <= step) reachNext = true;
}

void SpecialJianba::OnDestroy() {
  if (engine::Node* w = wall.Get()) engine::Destroy(w);
}

void SpecialJianba::OnJianbaPerfect(const std::any&) { JianbaParts::PlayPerfect(source.Get()); }
void SpecialJianba::OnJianbaGreate(const std::any&) { JianbaParts::PlayGreat(source.Get()); }

void SpecialJianba::OnJianbaBlink(const std::any& data) { JianbaParts::Blink(*this, shan.Get(), data); }

void SpecialJianba::OnJianbaMoveEnable(const std::any& data) { JianbaParts::MoveEnable(yidong, data); }

engine::Routine SpecialJianba::DelayHide(engine::Handle<engine::Node> node) { return JianbaParts::DelayHide(node); }

}  // namespace tallowfen
