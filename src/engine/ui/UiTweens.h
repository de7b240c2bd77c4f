#pragma once
// Tweens of UI graphics, materials, UI rects and cameras, next to the node tweens of
// engine/Tween.h. Each is bound to its component: it ends silently once that is destroyed.

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Tween.h"

namespace engine {

class Camera;
class Graphic;
class MeshRenderer;
class RectTransform;

namespace Tweens {

TweenPtr Color(Graphic* graphic, const engine::Color& to, float duration);
TweenPtr Color(MeshRenderer* renderer, const engine::Color& to, float duration);
// Alpha only.
TweenPtr Fade(Graphic* graphic, float to, float duration);
TweenPtr Fade(MeshRenderer* renderer, float to, float duration);
TweenPtr AnchorPos(RectTransform* rect, glm::vec2 to, float duration);
TweenPtr AnchorPosX(RectTransform* rect, float to, float duration);
TweenPtr AnchorPosY(RectTransform* rect, float to, float duration);
TweenPtr AnchorPos3D(RectTransform* rect, const glm::vec3& to, float duration);
TweenPtr FieldOfView(Camera* camera, float to, float duration);

}  // namespace Tweens
}  // namespace engine
