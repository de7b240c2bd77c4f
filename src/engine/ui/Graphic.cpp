/*
 * Gives the graphic's node a RectTransform on waking, which Rect() looks up.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::Awake() { EnsureRectTransform(GetNode()); }

}  // namespace engine
