#pragma once
// Clips what the node's descendants draw, and where they can be hit, to the node's rect.

#include "engine/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
