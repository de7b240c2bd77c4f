/*
 * Drives a component's enable and disable hooks, hands its routines to the runtime and derives
 * readable type names. The Run methods pair each hook with a flag, which SetEnabled reads to avoid
 * repeating a hook and to run Awake before OnEnable.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

Component::Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) node_->GetScene().Refresh(this);
  // Without an active node the new setting is stored, but no hook runs here.
  if (!node_ || !node_->ActiveInHierarchy() || IsDestroyRequested()) return;
  if (enabled && !enableCalled_) {
    if (!awoken_) RunAwake();
    RunEnable();
  } else if (!enabled && enableCalled_) {
    RunDisable();
  }
}

void Component::RunAwake() {
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  // Set before the hook, so an OnEnable that disables its own component gets OnDisable at once.
  enableCalled_ = true;
  OnEnable();
}

void Component::RunDisable() {
  enableCalled_ = false;
  OnDisable();
}

RoutineId Component::StartRoutine(Routine routine) {
  // Only the node's activity counts: a disabled component on an active node can still start
  // routines.
  if (!node_ || !node_->ActiveInHierarchy()) {
    Log::Warn("routine not started: \"{}\" is inactive", node_ ? node_->Name() : std::string("?"));
    return {};
  }
  return node_->GetScene().GetRuntime().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (node_) node_->GetScene().GetRuntime().Routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (node_) node_->GetScene().GetRuntime().Routines().StopAllOf(this);
}

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments are cut first, as they may contain "::" themselves: a::Box<b::Item> becomes
  // a::Box, then Box.
  if (auto lt = name.find('<'); lt != std::string::npos) name = name.substr(0, lt);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace engine
