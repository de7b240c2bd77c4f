#include "camera/FollowTarget.h"

#include <algorithm>

#include "camera/ShotScene.h"
#include "core/Settings.h"
#include "core/MSGCenter.h"
#include "core/MsgDefine.h"
#include "engine/Ease.h"
#include "engine/Runtime.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {
namespace {

// The miss sequence: where the camera looks at the target from, and how it turns.
constexpr glm::vec3 kMissViewOffset{0.4f, 0.0f, -2.5f};
constexpr glm::vec3 kMissViewOffsetSp{0.8f, 1.5f, -5.5f};
constexpr glm::vec3 kMissViewAngles{-1.5f, -8.0f, 2.0f};
// The PVP opponent shoots from the left: the camera turns towards it.
constexpr glm::vec3 kOpponentAngles{0.0f, -40.0f, 0.0f};
constexpr float kNormalFieldOfView = 60.0f;
constexpr float kLookFieldOfView = 44.0f;
// The close-up looks at the middle of the arrow's shaft: the arrow's node is its tip and the shaft
// runs back from it along the node's up axis. (A fixed step along the world's depth axis looked
// past the tip and lost the arrow once it came near.)
constexpr float kShaftMiddle = 0.35f;
// In the close-up the arrow passes the camera a hand's breadth away: the usual near plane would
// cut it off as it goes by.
constexpr float kLookNearPlane = 0.02f;

}  // namespace

void FollowTarget::Awake() { myTransform = GetNode(); }

void FollowTarget::Start() {
  originPos = GetNode()->Position();
  Mode = 1;
}

void FollowTarget::OnDestroy() {
  if (fovTween_) fovTween_->Kill();
  if (missSequence_) missSequence_->Kill();
}

float FollowTarget::TimeScale() { return engine::Runtime::Current().GetTime().TimeScale(); }
void FollowTarget::SetTimeScale(float scale) { engine::Runtime::Current().GetTime().SetTimeScale(scale); }

engine::Camera* FollowTarget::GetCamera() const { return GetNode()->GetComponent<engine::Camera>(); }

// The running tween is killed first, or its next step would overwrite the value set here.
void FollowTarget::SetFieldOfView(float degrees) {
  if (fovTween_) fovTween_->Kill();
  fovTween_.reset();
  if (engine::Camera* camera = GetCamera()) camera->fieldOfView = degrees;
}

void FollowTarget::TweenFieldOfView(float to, float seconds) {
  engine::Camera* camera = GetCamera();
  if (!camera) return;
  if (fovTween_) fovTween_->Kill();
  // The tween can outlive the camera, so it holds a handle and checks it on each access instead of
  // keeping the raw pointer.
  engine::Handle<engine::Camera> handle(camera);
  fovTween_ = engine::Tweens::To<float>(
      [handle] { return handle ? handle.Get()->fieldOfView : kNormalFieldOfView; },
      [handle](const float& v) {
        if (handle) handle.Get()->fieldOfView = v;
      },
      to, seconds, GetNode());
}

void FollowTarget::StartFollow() {
  follow = true;
  // Reduced motion: the flight's slow start is gentler and so shorter.
  const bool reduced = Settings::GetInstance().ReducedMotion();
  SetTimeScale(GameConfig::GetInstance().BowRangeEnough ? (reduced ? ReducedFlightScale : 0.6f) : 0.1f);
}

void FollowTarget::StopFollow() { follow = false; }

void FollowTarget::Look(engine::Node* node) {
  look = true;
  LookTarget = node;
  // Reduced motion: the close-up climbs back to speed at once, without the dip into near
  // stillness first (a fraction of a second instead of a few).
  flag = Settings::GetInstance().ReducedMotion() ? 1.0f : -1.0f;
  SetTimeScale(0.4f);
  SetFieldOfView(kLookFieldOfView);
  SetNearPlane(true);
}

void FollowTarget::SetNearPlane(bool closeUp) {
  engine::Camera* camera = GetCamera();
  if (!camera) return;
  if (closeUp && !nearPlaneSaved_) {
    restNearPlane_ = camera->nearClipPlane;
    nearPlaneSaved_ = true;
    camera->nearClipPlane = std::min(restNearPlane_, kLookNearPlane);
  } else if (!closeUp && nearPlaneSaved_) {
    camera->nearClipPlane = restNearPlane_;
    nearPlaneSaved_ = false;
  }
}

glm::vec3 FollowTarget::LookPoint(const engine::Node& arrow) {
  return arrow.Position() + arrow.Up() * kShaftMiddle;
}

void FollowTarget::StopLook() {
  LookTarget = nullptr;
  follow = false;
  look = false;
  SetNearPlane(false);
}

void FollowTarget::ResetPos() {
  GetNode()->SetPosition(originPos);
  GetNode()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void FollowTarget::ResetPosPVP() {
  GetNode()->SetPosition(originPos);
  GetNode()->SetLocalEulerAngles(kOpponentAngles);
}

void FollowTarget::FollowStep(engine::Node& node) {
  glm::vec3 d = node.Position() + offset;
  d.x = std::clamp(d.x, -SideLimit, SideLimit);
  d.y = std::clamp(d.y, MinHeight, MaxHeight);
  float maxDepth = d.z;
  if (engine::Node* centre = GameConfig::GetInstance().JianBaCenter.Get()) maxDepth = centre->Position().z - 1.0f;
  // The inner max keeps the upper bound from dropping below MinDepth, since std::clamp requires
  // ordered bounds.
  d.z = std::clamp(d.z, MinDepth, std::max(MinDepth, maxDepth));
  // The cap stops a long frame from overshooting: with smoothing 5, a 0.02 s frame covers a tenth
  // of the way and 0.2 s or more lands exactly on d.
  const float t = std::min(smoothing * engine::Runtime::Current().GetTime().DeltaTime(), 1.0f);
  const glm::vec3 p = GetNode()->Position();
  GetNode()->SetPosition(p + (d - p) * t);
}

// Lowers the scale to 0.005, flips flag, then raises it to 0.9, where watching ends. A delta of
// 0.01 changes the scale by 0.03.
void FollowTarget::SlowMotionRamp() {
  if (Mode != 2 || !look) return;
  float scale = TimeScale();
  if (scale >= 1.0f) return;
  scale += flag * engine::Runtime::Current().GetTime().DeltaTime() * 3.0f;
  if (scale <= 0.005f) {
    scale = 0.005f;
    flag = 1.0f;
  }
  if (scale >= 0.9f) {
    scale = 0.9f;
    SetFieldOfView(kNormalFieldOfView);
    // Swapping look for follow ends the ramp and lets LateUpdate start the chase in this same
    // frame, because it calls the ramp first.
    follow = true;
    look = false;
    const float dy = LookTarget ? GetNode()->Position().y - LookTarget.Get()->Position().y : 0.0f;
    // A fifth of the current height difference is kept: a camera 0.5 above the node will follow
    // 0.1 above it.
    offset = glm::vec3(0.18f, dy * 0.2f, -0.34f);
  }
  SetTimeScale(scale);
}

void FollowTarget::LateUpdate() {
  SlowMotionRamp();
  if (Mode == 1) {
    engine::Node* target = Target.Get();
    if (!follow || !target) return;
    FollowStep(*target);
    const GameConfig& round = GameConfig::GetInstance();
    // The flight starts in slow motion and runs at normal speed once the camera is past the line.
    if (TimeScale() < 1.0f && GetNode()->Position().z >= 8.0f - GameConfig::PreLen && round.BowRangeEnough) {
      SetTimeScale(1.0f);
      TweenFieldOfView(kNormalFieldOfView, 1.3f);
    }
    return;
  }
  engine::Node* lookTarget = LookTarget.Get();
  if (!lookTarget) return;
  if (look) {
    const glm::vec3 forward = LookPoint(*lookTarget) - GetNode()->Position();
    if (glm::dot(forward, forward) > 1e-12f) GetNode()->LookAt(GetNode()->Position() + glm::normalize(forward));
  } else if (follow) {
    FollowStep(*lookTarget);
  }
}

void FollowTarget::StopAndMove() {
  // Otherwise the chase step in LateUpdate would pull against the move tween started below.
  follow = false;
  GameConfig& round = GameConfig::GetInstance();
  engine::Node* self = GetNode();
  glm::vec3 centre = self->Position();
  if (engine::Node* c = round.JianBaCenter.Get()) centre = c->Position();
  const glm::vec3 view = centre + (round.IsSpLevel() ? kMissViewOffsetSp : kMissViewOffset);
  engine::Tweens::Move(self, view, 1.5f)->SetEase(engine::Ease::OutSine);
  engine::Tweens::Rotate(self, kMissViewAngles, 1.6f);

  // A repeated call replaces the pending sequence, so the miss is not reported twice.
  if (missSequence_) missSequence_->Kill();
  engine::Handle<engine::Node> node(self);
  auto seq = engine::Sequence::Create();
  seq->SetTarget(self);
  // The view tweens end at 1.5 s and 1.6 s, before the result goes out at 1.8 s. The return starts
  // at 2.5 s and takes another 0.4 s before Msg_Ready is published.
  seq->AppendInterval(1.8f)
      .AppendCallback([] { MSGCenter::GetInstance().RunListener(MsgDefine::Msg_HitResult, std::any(0)); })
      .AppendInterval(0.7f)
      .AppendCallback([node] {
        engine::Node* camera = node.Get();
        if (!camera) return;
        const GameConfig& r = GameConfig::GetInstance();
        // Decides both the hand shown and the final angle, so the two must stay in step.
        const bool opponentNext = r.GameMode != GameConfig::SingleMode && r.turn == 1;
        ShotScene* scene = ShotScene::Current();
        if (scene) scene->ShowHand(opponentNext ? ShotScene::OpponentSide : ShotScene::PlayerSide);
        engine::Tweens::Rotate(camera, opponentNext ? kOpponentAngles : glm::vec3(0.0f), 0.4f);
        // This only queues the message, so HideHero below runs before its handlers do.
        MSGCenter::GetInstance().RunListener(MsgDefine::Msg_JianbaDown);
        if (scene) scene->HideHero();
        engine::Tweens::Move(camera, ShootRestPos, 0.4f)
            ->SetEase(engine::Ease::OutSine)
            .OnComplete([] { MSGCenter::GetInstance().RunListener(MsgDefine::Msg_Ready); });
      });
  missSequence_ = seq;
}

}  // namespace tallowfen
