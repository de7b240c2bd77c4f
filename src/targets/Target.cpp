/*
 * Finds a target by its interface, whatever its kind, and publishes its centre to the round state.
 */
#include "targets/Target.h"

#include "engine/Component.h"
#include "gameplay/GameConfig.h"

namespace tallowfen {

Target* Target::On(engine::Node& root) { return root.GetComponentInChildren<Target>(true); }

void Target::Announce() const { GameConfig::GetInstance().JianBaCenter = Centre(); }

}  // namespace tallowfen
