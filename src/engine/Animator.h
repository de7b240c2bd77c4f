#pragma once
// Plays an AnimatorController on its node: keeps the bool parameters, follows the transitions
// and applies the current state's clip every frame (game time, or real time when unscaledTime).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace engine {

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1.0f;
  bool unscaledTime = false;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Jumps to a state, at a share of its clip (0: from the start); an unknown name is logged.
  void Play(std::string_view state, float normalizedTime = 0.0f);

  const std::string& CurrentState() const { return state_; }
  bool IsInState(std::string_view name) const { return state_ == name; }
  // Time in the current state over its clip length (past 1 for a clip that keeps playing).
  float NormalizedTime() const;

  // Advances by dt and applies the clip; Update calls it with the frame time.
  void Advance(float dt);

 protected:
  void Awake() override;
  void Update() override;

 private:
  const AnimatorState* Current() const;
  void Enter(const std::string& state, float normalizedTime);
  void FollowTransitions();
  void ApplyPose();

  std::map<std::string, bool, std::less<>> params_;
  std::string state_;
  float time_ = 0.0f;
  bool initialised_ = false;
  // The nodes the current clip's curves move, found once per clip and scene structure rather
  // than by path every frame.
  AnimationTargets targets_;
};

}  // namespace engine
