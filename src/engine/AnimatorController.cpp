/*
 * Finds states and parameters by exact name in a linear scan, so the first of two equal names
 * wins.
 */
#include "engine/AnimatorController.h"

namespace engine {

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
  // A defaultState that matches no state also falls back to the first one.
  if (!defaultState.empty())
    if (const AnimatorState* s = FindState(defaultState)) return s;
  return states.empty() ? nullptr : &states.front();
}

bool AnimatorController::HasParameter(std::string_view name) const {
  for (const auto& [n, v] : parameters)
    if (n == name) return true;
  return false;
}

}  // namespace engine
