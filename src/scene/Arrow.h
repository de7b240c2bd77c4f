#pragma once
// The flying arrow. The arrow waiting in the bow takes the shot's aim point ("Msg_HitPos"),
// works out where its flight starts, which ring the aim point scores and how the camera films
// the shot, and on the release ("Msg_Shoot") flies straight to the aim point. Touching the
// target it scores the shot and sticks where its flight line meets the face; touching a gift box
// it scores the box; passing the target or falling short it is a miss. The return sequence then
// brings the view back and announces "Msg_Ready".
//
// Template layout: the node's origin is the arrow's tip and the arrow points along its negative
// up axis (the shaft runs along +up behind the tip); a small trigger collider sits at the tip.

#include <any>
#include <string>

#include <glm/glm.hpp>

#include "camera/FollowTarget.h"
#include "core/MsgSubscription.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/template/TemplateSettings.h"
#include "engine/Tween.h"

namespace tallowfen {

class Arrow : public engine::Component {
 public:
  static constexpr const char* Tag = "arrow";
  // Degrees per second of game time about the arrow's own axis.
  static constexpr float SpinSpeed = 1200.0f;
  // Once past the target the arrow speeds up to this, out of the way of the miss sequence.
  static constexpr float PassSpeed = 20.0f;
  // How deep the tip goes into the face when it sticks.
  static constexpr float Penetration = 0.04f;

  // "speed": flight speed in units per second.
  void Configure(const engine::TemplateSettings& settings);

  // "Msg_HitPos": the aim point (a glm::vec3), none for the PVP opponent's shot.
  void GetHitPos(const std::any& data);
  // "Msg_Shoot": the release.
  void Shoot(const std::any& data);
  // The ring that hitPos scores against the target's centre as it stands now.
  int CalResult() const;
  // A distance from the centre that scores the planned ring.
  float GetDisByHuan(int huan) const;
  void StayOnJianBa();
  void StayOnLiwu();
  void StopFly();

  // The view's way back after a target hit or a short fall, and after a gift hit.
  engine::Routine StopAndMove();
  engine::Routine StopAndMoveSp();
  // Normal game speed again after t seconds.
  engine::Routine DelayToResume(float t);

  // Whether the arrow is stuck in (or stopped by) something, or has flown on past the target.
  bool Stayed() const { return stay; }
  bool Flying() const { return shoot; }
  // The side that shot it (1 the player, 2 the PVP opponent); 0 before it was aimed.
  int Shooter() const { return shooter_; }
  // Where the flight line crosses the target's face, once stuck in it.
  glm::vec3 StuckPoint() const { return stuckPoint_; }

  engine::Handle<engine::Node> myTransform;
  engine::Handle<engine::Node> followCamera;
  engine::Handle<FollowTarget> followCameraScript;
  glm::vec3 hitPos{0.0f};
  glm::vec3 originPos{0.0f};
  float speed = 13.0f;
  glm::vec3 dir{0.0f, 0.0f, 1.0f};
  bool shoot = false;
  bool stay = false;
  int mode = 1;
  engine::Handle<engine::Node> bazi;
  engine::Handle<engine::Node> eff;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  // Takes the shooting camera and the part of the target to stick to (once, before the first aim).
  void TakeScene();
  bool PlayerShoots() const;
  // The player's perfect-aim charge applies to this shot.
  bool PerfectAim() const;
  glm::vec3 Centre() const;
  void AimPlayer(const glm::vec3& aim);
  void AimOpponent();
  // The start of the flight for an aim point, seen from the hand of the side that shoots.
  glm::vec3 StartPoint(float x, int side) const;
  void PlaceAt(const glm::vec3& position);
  // Turns the arrow so that it points along d (its negative up axis along d).
  void PointAlong(const glm::vec3& d);
  void SetVisible(bool visible);
  void SetTipActive(bool active);
  void StartTrail();
  // A shot that ends without sticking in the target counts as a miss, once.
  void ScoreMiss();
  void ScoreRing(int ring);
  void HitGift(engine::Node& box);
  // Shows the hand of whoever shoots next and turns the camera to it.
  // Returns the camera's move back to the shooting position, null without a camera.
  engine::TweenPtr TurnToNextShooter(float seconds, bool giftHit);
  // Publishes "Msg_Ready" once the camera turning back has arrived.
  void ReadyWhenBack(engine::TweenPtr back);

  MsgSubscriptions subs_;
  bool sceneTaken_ = false;
  bool aimed_ = false;
  bool weak_ = false;     // the bow cannot reach: aimed under the ground, it falls short
  bool scored_ = false;   // the shot reached the round's scoring
  int shooter_ = 0;
  glm::vec3 stuckPoint_{0.0f};
};

}  // namespace tallowfen
