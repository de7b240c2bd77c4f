#pragma once
// A state machine of clips: named states, bool parameters and transitions between states that
// fire when all their conditions hold (and, with an exit time, once the state has played that
// share of its clip). A transition from "" leaves any state (but never re-enters the state it
// leads to). Switching is immediate; there is no blending.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AnimationClip.h"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be null: a state that animates nothing
  float speed = 1.0f;
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

struct AnimatorTransition {
  std::string from;  // "" = any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalised time of the source state
};

struct AnimatorController {
  std::vector<std::pair<std::string, bool>> parameters;  // with their start values
  std::vector<AnimatorState> states;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* FindState(std::string_view name) const;
  const AnimatorState* DefaultState() const;
  bool HasParameter(std::string_view name) const;
};

}  // namespace engine
