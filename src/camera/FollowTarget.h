#pragma once
// The arrow camera on the shooting camera: it chases a flying arrow from behind (mode 1) or waits
// beside its path and watches it come in slow motion before chasing it (mode 2), and after a miss
// plays the fixed sequence that looks at the target, reports the miss and goes back to the
// shooting position. It owns the game's time scale for these slow-motion effects.

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace tallowfen {

class FollowTarget : public engine::Component {
 public:
  // Where the shooting camera rests between shots.
  static constexpr glm::vec3 ShootRestPos{0.0f, 0.761f, -35.85f};
  // The flight's slow start with reduced motion on (0.6 otherwise).
  static constexpr float ReducedFlightScale = 0.85f;
  // While following, the camera stays inside these bounds (depth: up to 1 in front of the target).
  static constexpr float SideLimit = 2.9f;
  static constexpr float MinHeight = 0.5f;
  static constexpr float MaxHeight = 4.0f;
  static constexpr float MinDepth = -40.0f;

  void StartFollow();
  void StopFollow();
  void Look(engine::Node* node);
  void StopLook();
  // The miss sequence: look at the target, report the miss, back to the shooting position, ready.
  void StopAndMove();
  void ResetPos();
  // Facing the PVP opponent's shooting place.
  void ResetPosPVP();

  engine::Node* GetTarget() const { return Target.Get(); }
  void SetTarget(engine::Node* node) { Target = node; }
  engine::Node* GetLookTarget() const { return LookTarget.Get(); }
  void SetLookTarget(engine::Node* node) { LookTarget = node; }
  int GetMode() const { return Mode; }
  void SetMode(int mode) { Mode = mode; }

  // The camera component on the same node (field of view); null when there is none.
  engine::Camera* GetCamera() const;
  // Tweens the field of view, replacing a field-of-view tween still running.
  void TweenFieldOfView(float to, float seconds);
  void SetFieldOfView(float degrees);
  // What the close-up keeps in the middle of the view: the middle of the arrow's shaft.
  static glm::vec3 LookPoint(const engine::Node& arrow);

  engine::Handle<engine::Node> myTransform;
  glm::vec3 originPos{ShootRestPos};
  glm::vec3 offset{0.0f};
  float smoothing = 5.0f;
  bool follow = false;
  bool look = false;
  float flag = -1.0f;
  engine::Handle<engine::Node> Target;
  engine::Handle<engine::Node> LookTarget;
  int Mode = 1;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // One frame of interpolation towards node + offset, clamped so the camera never passes the target.
  void FollowStep(engine::Node& node);
  void SlowMotionRamp();
  // The close-up's near plane while looking; the camera's own once the look is over.
  void SetNearPlane(bool closeUp);
  static float TimeScale();
  static void SetTimeScale(float scale);

  engine::TweenPtr fovTween_;
  engine::TweenPtr missSequence_;
  float restNearPlane_ = 0.3f;
  bool nearPlaneSaved_ = false;
};

}  // namespace tallowfen
