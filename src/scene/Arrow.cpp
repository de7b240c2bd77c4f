/*
 * Carries one arrow from aim to the end of its shot, for either shooter. Msg_HitPos fixes the hit
 * point, start and direction, Msg_Shoot starts the flight, and LateUpdate moves the arrow until a
 * contact stops it, it passes the target or it falls short. After a hit or a short fall, a routine
 * shows the spot, turns the scene to the next shooter and sends Msg_Ready. The flags aimed_, shoot
 * and stay keep these stages in order, and scores go to GameConfig.
 */
#include "scene/Arrow.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtx/quaternion.hpp>

#include "camera/ShotScene.h"
#include "core/MSGCenter.h"
#include "core/MicData.h"
#include "core/MsgDefine.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Tween.h"
#include "gameplay/GameConfig.h"
#include "scene/ArrowRings.h"
#include "screens/LoadingManager.h"
#include "targets/ColorSwitch.h"
#include "targets/Gift.h"
#include "targets/Target.h"

namespace tallowfen {
namespace {

// View offsets are added to the target's centre. Arrows fly towards +z, so a negative z puts the
// camera on the shooter's side of the face.
constexpr glm::vec3 kHitViewOffset{0.4f, 0.0f, -2.5f};
constexpr glm::vec3 kGiftViewOffset{0.8f, 1.5f, -5.5f};
constexpr glm::vec3 kHitViewAngles{-1.5f, -8.0f, 2.0f};
constexpr glm::vec3 kOpponentAngles{0.0f, -40.0f, 0.0f};
// How far the flight may go past the target before the arrow stops for good.
constexpr float kFlightEnd = 20.0f;
// Past the target by this much, an arrow in range has missed.
constexpr float kPassed = 2.0f;
// A short fall ends at this height.
constexpr float kGround = 0.2f;

void Publish(const char* id, std::any data = {}) { MSGCenter::GetInstance().RunListener(id, std::move(data)); }

engine::Routine PublishReadyAfter(engine::TweenPtr back) {
  while (back->IsActive()) co_await engine::NextFrame();
  Publish(MsgDefine::Msg_Ready);
}

engine::Time& GameTime() { return engine::Runtime::Current().GetTime(); }

// The result can be null when neither source has the template, which is why StartTrail checks it.
engine::ResourcePtr CachedOrLoaded(const std::string& path) {
  if (engine::ResourcePtr cached = LoadingManager::GetInstance().GetObject(path)) return cached;
  return engine::Resources::Load(path);
}

}  // namespace

void Arrow::Configure(const engine::TemplateSettings& settings) { speed = settings.Float("speed", speed); }

void Arrow::Awake() {
  myTransform = GetNode();
  subs_.Add(MsgDefine::Msg_HitPos, this, &Arrow::GetHitPos);
  subs_.Add(MsgDefine::Msg_Shoot, this, &Arrow::Shoot);
  // The arrow in the bow is the hand's own model; this one shows once it flies.
  SetVisible(false);
  SetTipActive(false);
}

void Arrow::SetTipActive(bool active) {
  // Only a flying arrow needs its contacts; a waiting or a stuck one would be swept for nothing
  // every frame (a round leaves many stuck in the target).
  for (engine::Collider* c : GetNode()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(active);
}

void Arrow::Start() { TakeScene(); }

void Arrow::OnDestroy() {
  if (engine::Node* e = eff.Get()) engine::Destroy(e);
}

// Finds the camera to drive and the node a stuck arrow will hang on. Both Start and GetHitPos call
// this, so an aim that arrives before Start still has its camera. The flag is set on entry and the
// lookup is not repeated, so the scene must be current by the first call. Bonus rounds leave bazi
// empty.
void Arrow::TakeScene() {
  if (sceneTaken_) return;
  sceneTaken_ = true;
  ShotScene* scene = ShotScene::Current();
  if (scene) {
    followCamera = scene->GetShootCamera();
    if (engine::Node* camera = followCamera.Get()) {
      followCameraScript = camera->GetComponent<FollowTarget>();
      if (FollowTarget* f = followCameraScript.Get()) f->SetTarget(GetNode());
    }
  }
  const GameConfig& round = GameConfig::GetInstance();
  if (round.IsSpLevel()) return;
  engine::Node* target = scene ? scene->GetJianBa() : nullptr;
  if (!target) return;
  const Target* kind = Target::On(*target);
  engine::Node* part = kind ? kind->StuckPart() : nullptr;
  bazi = part ? part : target;
}

bool Arrow::PlayerShoots() const {
  const GameConfig& round = GameConfig::GetInstance();
  return round.GameMode == GameConfig::SingleMode || round.turn == 1;
}

// Depends on shooter_, so that must be set before asking. The answer can also change once
// UseMiaozhun has run, so StayOnJianBa reads it into a local first.
bool Arrow::PerfectAim() const {
  const GameConfig& round = GameConfig::GetInstance();
  if (shooter_ != ShotScene::PlayerSide || !UserData::GetInstance().HaveMiaozhun()) return false;
  return round.GameMode != GameConfig::SingleMode || !round.IsSpLevel();
}

// Without a target centre this falls back to the hit point, and CalResult then measures a distance
// of zero.
glm::vec3 Arrow::Centre() const {
  if (engine::Node* c = GameConfig::GetInstance().JianBaCenter.Get()) return c->Position();
  return hitPos;
}

int Arrow::CalResult() const { return ArrowRings::RingOf(hitPos, Centre()); }

float Arrow::GetDisByHuan(int huan) const {
  return ArrowRings::DistanceForRing(huan, engine::Runtime::Current().GetRandom());
}

// Aims may keep coming until the arrow flies; each one recomputes the hit point, start and
// direction. The opponent's aim ignores the message's data, since AimOpponent picks its own point.
void Arrow::GetHitPos(const std::any& data) {
  if (stay || shoot) return;
  TakeScene();
  const GameConfig& round = GameConfig::GetInstance();
  if (PlayerShoots()) {
    const auto* aim = std::any_cast<glm::vec3>(&data);
    if (!aim) {
      engine::Log::Warn("Arrow: \"Msg_HitPos\" for the player's shot without an aim point; ignored");
      return;
    }
    AimPlayer(*aim);
  } else if (round.GameMode != GameConfig::SingleMode && round.turn == 2) {
    AimOpponent();
  } else {
    return;
  }
  const glm::vec3 line = hitPos - originPos;
  // Normalizing a zero vector would give NaN, so a hit point on top of the start flies straight
  // ahead. The limit is on the squared length, which means a distance of about one millionth.
  dir = glm::dot(line, line) > 1e-12f ? glm::normalize(line) : glm::vec3(0.0f, 0.0f, 1.0f);
  PointAlong(dir);
  SetVisible(false);
  aimed_ = true;
}

// Reads hitPos, so that must be set first. The height grows with the slope from the hand to the
// hit point: a rise of 3 over a depth of 4 has a tangent of 0.75 and gives 1.5 + 0.6 = 2.1. A
// level line gives 0, is raised to 0.8 and ends at 1.4; the highest start is 10.6.
glm::vec3 Arrow::StartPoint(float x, int side) const {
  ShotScene* scene = ShotScene::Current();
  const glm::vec3 hand = scene ? scene->GetHandArrowPos(side) : glm::vec3(0.0f, 0.0f, -GameConfig::PreLen);
  const glm::vec3 v = hitPos - hand;
  const glm::vec2 yz(v.y, v.z);
  float theta = 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN; the clamp prevents that.
  if (glm::dot(yz, yz) > 1e-12f) theta = std::acos(std::clamp(yz.y / glm::length(yz), -1.0f, 1.0f));
  const float height = std::clamp(std::fabs(2.0f * std::tan(theta)), 0.8f, 10.0f) + 0.6f;
  return glm::vec3(std::clamp(x, -3.0f, 3.0f), height, GameConfig::ArrowStartLen - GameConfig::PreLen);
}

void Arrow::AimPlayer(const glm::vec3& aim) {
  shooter_ = ShotScene::PlayerSide;
  const GameConfig& round = GameConfig::GetInstance();
  hitPos = aim;
  if (PerfectAim() && round.JianBaCenter) hitPos = Centre();
  const bool bonus = round.IsSpLevel();
  if (bonus) {
    mode = 1;
  } else if (round.BowRangeEnough) {
    // The ring picks the camera that Shoot will use: 11 gets mode 2 and 7 or lower gets mode 1.
    // Between them a roll from 0 to 9 is compared with r - 5, so ring 8 gets mode 2 three times in
    // ten, ring 9 four times and ring 10 five times.
    const int r = CalResult();
    if (r >= 11)
      mode = 2;
    else if (r <= 7)
      mode = 1;
    else
      mode = engine::Runtime::Current().GetRandom().Range(0, 10) < r - 5 ? 2 : 1;
  }
  originPos = StartPoint(hitPos.x, ShotScene::PlayerSide);
  // The bow's range doesn't matter in a bonus round, so a shot there is never weak.
  weak_ = !bonus && !round.BowRangeEnough;
  if (weak_) {
    // Only the arrow is raised, not originPos, from which GetHitPos takes the direction. The
    // flight therefore runs parallel to the aimed line, 1.4 above it. With originPos at height 1.6
    // the line drops 4.1 in all; the arrow starts at 3.0 and reaches the ground height of 0.2
    // after 2.8 of that, about 68% of the way.
    PlaceAt(originPos + glm::vec3(0.0f, 1.4f, 0.0f));
    // Under the ground behind the target: the flight comes down short of it.
    hitPos = glm::vec3(originPos.x, -2.5f, Centre().z + 2.5f);
  } else {
    PlaceAt(originPos);
  }
}

void Arrow::AimOpponent() {
  shooter_ = ShotScene::OpponentSide;
  weak_ = false;
  const GameConfig& round = GameConfig::GetInstance();
  // The plan is read forwards as HitNumPlayer1 goes down: 4 picks bulls[0] and 0 picks bulls[4].
  // The clamp keeps other counts inside the plan, so 5 also picks bulls[0].
  const int shot = std::clamp(4 - round.HitNumPlayer1, 0, 4);
  const int planned = round.bulls[static_cast<std::size_t>(shot)];
  const float d = GetDisByHuan(planned);
  // The planned ring fixes only the distance from the centre; the direction is random. A distance
  // of 0.5 at 90 degrees lands 0.5 straight above the centre.
  const float phi = glm::radians(engine::Runtime::Current().GetRandom().Range(0.0f, 359.0f));
  const glm::vec3 centre = Centre();
  const glm::vec2 off(d * std::cos(phi), d * std::sin(phi));
  hitPos = glm::vec3(centre.x + off.x, centre.y + off.y, centre.z);
  originPos = StartPoint(off.x, ShotScene::OpponentSide);
  PlaceAt(originPos);
}

void Arrow::PlaceAt(const glm::vec3& position) {
  GetNode()->SetPosition(position);
  // Placed, not moved: the tip's contact sweep starts here.
  for (engine::Collider* c : GetNode()->GetComponentsInChildren<engine::Collider>(true))
    engine::Physics::Current().ForgetLastPosition(*c);
}

// The model's tip lies along its local -Y, so +Y is turned to face against the flight. The vector
// must not be zero, as it is normalized here.
void Arrow::PointAlong(const glm::vec3& d) {
  GetNode()->SetRotation(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), -glm::normalize(d)));
}

// Switches the renderers and leaves the node active, so a hidden arrow can still take messages and
// run its routines.
void Arrow::SetVisible(bool visible) {
  for (auto* r : GetNode()->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(visible);
  for (auto* r : GetNode()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) r->SetEnabled(visible);
}

// The two sides number their trails differently. The player's effect 5 loads tuowei3 and effect 0
// loads tuowei0, while the opponent's number is used as it stands. A template that can't be loaded
// only means a flight without a trail.
void Arrow::StartTrail() {
  std::string path = "prefab/arrow/tuowei0";
  if (shooter_ == ShotScene::PlayerSide) {
    const int effect = UserData::GetInstance().GetEquipEffect();
    if (effect != 0) path = fmt::format("prefab/arrow/tuowei{}", effect - 2);
  } else {
    path = fmt::format("prefab/arrow/tuowei{}", GameConfig::GetInstance().PlayerData.EquipEffect);
  }
  engine::ResourcePtr res = CachedOrLoaded(path);
  if (!res) return;
  engine::Node* made = engine::Resources::Instantiate(res, GetNode());
  if (!made) return;
  made->SetLocalPosition(glm::vec3(0.0f));
  made->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  eff = made;
}

void Arrow::Shoot(const std::any&) {
  if (stay || shoot || !aimed_) return;
  StartTrail();
  SetVisible(true);
  SetTipActive(true);
  shoot = true;
  FollowTarget* camera = followCameraScript.Get();
  engine::Node* cameraNode = followCamera.Get();
  // The arrow is already flying here; without a camera it just isn't followed.
  if (!camera || !cameraNode) return;
  const glm::vec3 p = GetNode()->Position();
  const GameConfig& round = GameConfig::GetInstance();
  if (mode == 1) {
    camera->Mode = 1;
    const float low = Centre().y - 0.8f;
    // The inner min keeps the lower bound from exceeding 4, as std::clamp is undefined when its
    // bounds cross. With the centre at height 6, low would be 5.2 and is cut to 4.
    cameraNode->SetPosition(glm::vec3(p.x, std::clamp(p.y + 0.1f, std::min(low, 4.0f), 4.0f), p.z + 1.0f));
    cameraNode->SetLocalEulerAngles(glm::vec3(10.0f, 0.0f, 0.0f));
    camera->StartFollow();
    camera->offset = glm::vec3(0.0f, 0.1f, -0.34f);
    camera->smoothing = 14.0f;
    if (!round.BowRangeEnough) {
      camera->offset = glm::vec3(0.0f, 0.21f, -0.34f);
      StartRoutine(DelayToResume(0.2f));
    }
  } else {
    cameraNode->SetPosition(glm::vec3(hitPos.x + 0.18f, p.y, p.z + 2.5f));
    camera->Mode = 2;
    camera->Look(GetNode());
    camera->smoothing = 6.0f;
  }
}

void Arrow::Update() {
  if (!shoot || stay) return;
  // Local Y runs along the shaft, so this spins the arrow without changing where it points.
  // LateUpdate moves it by dir, not by its rotation.
  GetNode()->Rotate(glm::vec3(0.0f, SpinSpeed * GameTime().DeltaTime(), 0.0f), engine::Space::Self);
}

void Arrow::LateUpdate() {
  if (!shoot || stay) return;
  engine::Node* self = GetNode();
  const float dt = GameTime().DeltaTime();
  if (!weak_) {
    engine::Node* centreNode = GameConfig::GetInstance().JianBaCenter.Get();
    // Raising speed to PassSpeed also makes this condition false, so the miss is handled once per
    // flight.
    if (centreNode && speed < PassSpeed && self->Position().z > centreNode->Position().z + kPassed) {
      speed = PassSpeed;
      ScoreMiss();
      if (FollowTarget* camera = followCameraScript.Get()) camera->StopAndMove();
      Publish(MsgDefine::Msg_EnableJianbaMove, std::any(true));
    }
    self->SetPosition(self->Position() + dir * speed * dt);
    // With no target left to pass, the flight still ends.
    const float end = centreNode ? centreNode->Position().z + kFlightEnd : originPos.z + 200.0f;
    if (self->Position().z > end) StopFly();
    return;
  }
  self->SetPosition(self->Position() + dir * speed * dt);
  // A weak shot ends by height, not by passing the target, and then gets the same closing camera
  // move as a hit.
  if (self->Position().y <= kGround) {
    Publish(MsgDefine::Msg_HitResult, std::any(0));
    ScoreMiss();
    Publish(MsgDefine::Msg_EnableJianbaMove, std::any(true));
    StopFly();
    StartRoutine(StopAndMove());
  }
}

void Arrow::StopFly() {
  shoot = false;
  stay = true;
  SetTipActive(false);
  if (engine::Node* e = eff.Get()) engine::Destroy(e);
  eff = nullptr;
}

// Goes by shooter_, fixed when the arrow was aimed, and not by round.turn.
void Arrow::ScoreRing(int ring) {
  scored_ = true;
  GameConfig& round = GameConfig::GetInstance();
  if (round.GameMode == GameConfig::SingleMode)
    round.OneShootResult(ring);
  else if (shooter_ == ShotScene::PlayerSide)
    round.OneShootResultPlayer0(ring);
  else
    round.OneShootResultPlayer1(ring);
}

void Arrow::ScoreMiss() {
  // An arrow that touched the target outside the rings has already scored 0 and flies on; passing
  // the target must not count it again.
  if (scored_) return;
  // A bonus round has no misses to count: only boxes score there.
  if (GameConfig::GetInstance().IsSpLevel()) return;
  ScoreRing(0);
}

void Arrow::OnTriggerEnter(engine::Collider& other) {
  if (!shoot || stay) return;
  engine::Node* node = other.GetNode();
  if (node->CompareTag("jianba")) {
    // A perfect aim scores 11 without measuring. This must come before StayOnJianBa, which uses
    // that aim up.
    const int r = PerfectAim() ? 11 : CalResult();
    ScoreRing(r);
    if (r == 0) return;  // outside the rings: it flies on through
    shoot = false;
    StayOnJianBa();
    StartRoutine(StopAndMove());
    if (r <= 10) Publish(MsgDefine::Msg_HitResult, std::any(r));
    return;
  }
  if (node->CompareTag(Gift::Tag)) HitGift(*node);
}


void Arrow::HitGift(engine::Node& box) {
  Gift* gift = box.GetComponent<Gift>();
  if (!gift) gift = box.GetComponentInParent<Gift>();
  // The collider may sit on a child of the box, hence the search in the parents. A box that has
  // already burst doesn't stop the arrow.
  if (!gift || gift->isDie) return;
  GameConfig& round = GameConfig::GetInstance();
  const bool current = gift->score == ColorSwitch::curColor();
  const int points = round.CountGift(gift->score, current);
  Publish(MsgDefine::PLAY_EFFECT, MicData(current ? "bonus" : "boom", false));
  // Box points travel negated and ring results as they are, so the sign tells them apart: 3 points
  // go out as -3, ring 3 as 3.
  Publish(MsgDefine::Msg_HitResult, std::any(-points));
  scored_ = true;
  round.OneShootResultSp(points);
  shoot = false;
  StayOnLiwu();
  StartRoutine(StopAndMoveSp());
  gift->ShowBoom();
}

void Arrow::StayOnJianBa() {
  shoot = false;
  stay = true;
  SetTipActive(false);
  engine::Node* self = GetNode();
  const glm::vec3 centre = Centre();
  const bool perfect = PerfectAim();
  if (perfect) {
    stuckPoint_ = centre;
    // Spent only when the arrow actually sticks in the target; aiming alone uses nothing.
    UserData::GetInstance().UseMiaozhun();
  } else {
    // Where the flight line meets the face: the aim point itself when the aiming backdrop lies in
    // the face's plane.
    stuckPoint_ = hitPos;
    // Follows the flight line to the depth of the face. From z = 0 to a centre at z = 30 with
    // dir.z = 0.6, the distance along the line is 50. A flight parallel to the face never meets
    // it, so the aim point stays.
    if (std::fabs(dir.z) > 1e-6f) stuckPoint_ = originPos + dir * ((centre.z - originPos.z) / dir.z);
  }
  // A perfect aim points straight in. Any other shaft points along the line from the view of the
  // hit to the centre, so that in that view every shaft runs out from the centre and covers only
  // rings farther out than the one it scored. (Left on the flight line, which starts well above
  // the hands, shafts leaned up over the rings nearer the centre and read as better shots.)
  dir = perfect ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(-kHitViewOffset);
  PointAlong(dir);
  // The shaft enters the face at the stuck point; the tip is hidden behind it.
  self->SetPosition(stuckPoint_ + dir * (Penetration / dir.z));
  // Joined to the part after placing, so the arrow goes along with the target from here on.
  if (engine::Node* part = bazi.Get()) self->SetParent(part, true);
  Publish(MsgDefine::PLAY_EFFECT, MicData("shoot", false));
  Publish(MsgDefine::Msg_EnableJianbaMove, std::any(true));
  if (engine::Node* e = eff.Get()) engine::Destroy(e);
  eff = nullptr;
}

void Arrow::StayOnLiwu() {
  shoot = false;
  stay = true;
  SetTipActive(false);
  const glm::vec3 at(hitPos.x, hitPos.y, Centre().z - 0.6f);
  GetNode()->SetPosition(at);
  PointAlong(glm::vec3(0.0f, 0.0f, 1.0f));
  Publish(MsgDefine::Msg_ShowBoxEff, std::any(at));
  // Hidden but not destroyed, because StopAndMoveSp still has to run on this arrow.
  SetVisible(false);
  if (engine::Node* e = eff.Get()) engine::Destroy(e);
  eff = nullptr;
}

// The opponent follows only a player's shot in a duel; after a box hit the player is always next,
// and the target isn't told to go down. Returns the camera's move so the caller can wait for it,
// or null when there is no camera.
engine::TweenPtr Arrow::TurnToNextShooter(float seconds, bool giftHit) {
  engine::Node* camera = followCamera.Get();
  const GameConfig& round = GameConfig::GetInstance();
  const bool opponentNext = !giftHit && round.GameMode != GameConfig::SingleMode && shooter_ == ShotScene::PlayerSide;
  ShotScene* scene = ShotScene::Current();
  if (scene) scene->ShowHand(opponentNext ? ShotScene::OpponentSide : ShotScene::PlayerSide);
  if (camera) engine::Tweens::Rotate(camera, opponentNext ? kOpponentAngles : glm::vec3(0.0f), seconds);
  if (!giftHit) Publish(MsgDefine::Msg_JianbaDown);
  if (scene) scene->HideHero();
  Publish(MsgDefine::Msg_EnableJianbaMove, std::any(true));
  if (!camera) return nullptr;
  engine::TweenPtr back = engine::Tweens::Move(camera, FollowTarget::ShootRestPos, seconds);
  back->SetEase(engine::Ease::OutSine);
  return back;
}

engine::Routine Arrow::StopAndMove() {
  co_await engine::WaitSeconds(0.5);
  if (FollowTarget* camera = followCameraScript.Get()) camera->StopLook();
  if (engine::Node* camera = followCamera.Get()) {
    engine::Tweens::Move(camera, Centre() + kHitViewOffset, 2.5f)->SetEase(engine::Ease::OutSine);
    engine::Tweens::Rotate(camera, kHitViewAngles, 2.5f);
  }
  // The camera move takes 2.5 of these 3.4 seconds, which leaves about 0.9 to look at the result
  // before the turn changes.
  co_await engine::WaitSeconds(3.4);
  ReadyWhenBack(TurnToNextShooter(0.5f, false));
}

void Arrow::ReadyWhenBack(engine::TweenPtr back) {
  // Ready once the camera is back, so the scene's reset is the last word on its place. The wait
  // runs under the camera: an animal target falls with this arrow in it and takes it along when
  // it lies flat, before the camera is back, and the round must still go on.
  FollowTarget* camera = followCameraScript.Get();
  // With no move to wait for, or no active camera to run the wait, Msg_Ready goes out at once so
  // that the round doesn't stall.
  if (back && back->IsActive() && camera && camera->GetNode()->ActiveInHierarchy())
    camera->StartRoutine(PublishReadyAfter(std::move(back)));
  else
    Publish(MsgDefine::Msg_Ready);
}

// Same course as StopAndMove, but seen from farther back and passing giftHit as true.
engine::Routine Arrow::StopAndMoveSp() {
  co_await engine::WaitSeconds(0.5);
  if (FollowTarget* camera = followCameraScript.Get()) camera->StopLook();
  if (engine::Node* camera = followCamera.Get()) {
    engine::Tweens::Move(camera, Centre() + kGiftViewOffset, 2.5f)->SetEase(engine::Ease::OutSine);
    engine::Tweens::Rotate(camera, kHitViewAngles, 2.5f);
  }
  co_await engine::WaitSeconds(3.4);
  ReadyWhenBack(TurnToNextShooter(0.5f, true));
}

engine::Routine Arrow::DelayToResume(float t) {
  co_await engine::WaitSeconds(t);
  // Sets normal speed whatever the scale was; Shoot starts this when the bow lacks the range.
  GameTime().SetTimeScale(1.0f);
}

}  // namespace tallowfen
