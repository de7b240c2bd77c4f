/*
 * Copies the colour-safe setting into the mark's active state; without a mark, nothing happens.
 */
#include "targets/ColourSafeMark.h"

#include "core/Settings.h"
#include "engine/Node.h"

namespace tallowfen {

void ColourSafeMark::Awake() {
  if (engine::Node* n = mark.Get()) n->SetActive(Settings::GetInstance().ColourSafe());
}

}  // namespace tallowfen
