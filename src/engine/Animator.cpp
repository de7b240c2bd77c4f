/*
 * Runs a state machine over clips: each Update turns frame time into state time, follows
 * transitions whose conditions hold, then writes the current state's pose to the node. The current
 * state is held by name and looked up in the controller when needed. SetBool only stores a value,
 * which transitions see at the next Advance.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

void Animator::Awake() {
  if (initialised_ || !controller) return;
  initialised_ = true;
  // emplace keeps an existing entry, so a value set while there was no controller wins over the
  // start value.
  for (const auto& [name, value] : controller->parameters) params_.emplace(name, value);
  if (const AnimatorState* s = controller->DefaultState()) Enter(s->name, 0.0f);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!initialised_) Awake();
  if (controller && !controller->HasParameter(name)) {
    Log::Warn("animator on \"{}\" has no parameter \"{}\"", GetNode()->Name(), name);
    return;
  }
  params_[std::string(name)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!initialised_) Awake();
  if (!controller || !controller->FindState(state)) {
    Log::Warn("animator on \"{}\" has no state \"{}\"", GetNode()->Name(), state);
    return;
  }
  Enter(std::string(state), normalizedTime);
  ApplyPose();
}

const AnimatorState* Animator::Current() const { return controller ? controller->FindState(state_) : nullptr; }

float Animator::NormalizedTime() const {
  const AnimatorState* s = Current();
  const float length = s && s->clip ? s->clip->length : 0.0f;
  // A state without a clip, or with one of zero length, counts as finished, so an exit time of up
  // to 1 does not hold it back.
  return length > 0.0f ? time_ / length : 1.0f;
}

void Animator::Enter(const std::string& state, float normalizedTime) {
  state_ = state;
  const AnimatorState* s = Current();
  const float length = s && s->clip ? s->clip->length : 0.0f;
  time_ = normalizedTime * length;
}

void Animator::FollowTransitions() {
  // Each transition may fire once per frame; the bound keeps a ring of instant transitions from
  // spinning.
  for (std::size_t hops = 0; hops <= controller->transitions.size(); ++hops) {
    const AnimatorTransition* taken = nullptr;
    // The first match in list order is taken, so the order of the transitions is their priority.
    for (const auto& t : controller->transitions) {
      if (!t.from.empty() && t.from != state_) continue;
      if (t.from.empty() && t.to == state_) continue;
      bool ok = true;
      for (const auto& c : t.conditions)
        if (GetBool(c.parameter) != c.value) ok = false;
      if (ok && t.exitTime && NormalizedTime() < *t.exitTime) ok = false;
      if (ok) {
        taken = &t;
        break;
      }
    }
    if (!taken) return;
    Enter(taken->to, 0.0f);
  }
}

void Animator::ApplyPose() {
  const AnimatorState* s = Current();
  if (!s || !s->clip) return;
  const AnimationClip& clip = *s->clip;
  // time_ itself keeps growing; only the sampled time is wrapped or clamped. With a 2 second clip
  // and time_ at 5, a looping clip samples at 1, any other at 2.
  float t = time_;
  if (clip.loop && clip.length > 0.0f)
    t = std::fmod(time_, clip.length);
  else if (t > clip.length)
    t = clip.length;
  clip.Apply(*GetNode(), t, targets_);
}

void Animator::Advance(float dt) {
  if (!initialised_) Awake();
  if (!controller) return;
  const AnimatorState* s = Current();
  time_ += dt * speed * (s ? s->speed : 1.0f);
  // Transitions come before the pose, so a newly entered state shows its start in the same frame.
  FollowTransitions();
  ApplyPose();
}

void Animator::Update() {
  const Time& time = Runtime::Current().GetTime();
  Advance(unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace engine
