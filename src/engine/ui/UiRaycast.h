#pragma once
// Hit-testing of the UI at a screen point: the raycast-target graphics under it, topmost first
// (canvases by sorting order, then reverse draw order), masks respected.

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Graphic;
class Node;

std::vector<Graphic*> UiRaycastAll(glm::vec2 screenPoint);
// The topmost, or null.
Graphic* UiRaycast(glm::vec2 screenPoint);
// Whether the point is over any raycast target of the UI.
bool IsScreenPointOverUi(glm::vec2 screenPoint);

}  // namespace engine
