/*
 * Builds tweens that bring one value of a component to a target over a duration. Each public
 * function supplies a getter and a setter for its value; ComponentTween guards both with a handle
 * and passes them to To, along with the component the tween is bound to.
 */
#include "engine/ui/UiTweens.h"

#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {
namespace {

// A tween of one value of a component, reached through a handle so that a tween outliving its
// component touches nothing.
template <typename V, typename C, typename Get, typename Set>
TweenPtr ComponentTween(C* component, V to, float duration, Get get, Set set) {
  // Both closures copy this handle instead of keeping the raw pointer, and look it up again at
  // each call.
  Handle<C> h(component);
  // Once the component is gone the getter yields V{}, a mere placeholder, since the setter then
  // writes nothing.
  return To<V>([h, get]() { return h ? get(*h.Get()) : V{}; },
               [h, set](const V& v) {
                 if (C* c = h.Get()) set(*c, v);
               },
               to, duration, component);
}

}  // namespace

// Writes the whole colour, alpha included, so running it together with a Fade on the same graphic
// makes the two overwrite each other's alpha.
TweenPtr Color(Graphic* graphic, const engine::Color& to, float duration) {
  return ComponentTween<engine::Color>(graphic, to, duration, [](Graphic& g) { return g.color; },
                                       [](Graphic& g, const engine::Color& c) { g.color = c; });
}

TweenPtr Color(MeshRenderer* renderer, const engine::Color& to, float duration) {
  return ComponentTween<engine::Color>(renderer, to, duration, [](MeshRenderer& r) { return r.material.color; },
                                       [](MeshRenderer& r, const engine::Color& c) { r.material.color = c; });
}

// Touches only the alpha, so red, green and blue can be changed by other code while it runs.
TweenPtr Fade(Graphic* graphic, float to, float duration) {
  return ComponentTween<float>(graphic, to, duration, [](Graphic& g) { return g.color.a; },
                               [](Graphic& g, const float& a) { g.color.a = a; });
}

TweenPtr Fade(MeshRenderer* renderer, float to, float duration) {
  return ComponentTween<float>(renderer, to, duration, [](MeshRenderer& r) { return r.material.color.a; },
                               [](MeshRenderer& r, const float& a) { r.material.color.a = a; });
}

// Sets both axes at each step, so it overrides an AnchorPosX or AnchorPosY running on the same
// rect.
TweenPtr AnchorPos(RectTransform* rect, glm::vec2 to, float duration) {
  return ComponentTween<glm::vec2>(rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
                                   [](RectTransform& r, const glm::vec2& p) { r.SetAnchoredPosition(p); });
}

TweenPtr AnchorPosX(RectTransform* rect, float to, float duration) {
  return ComponentTween<float>(rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
                               [](RectTransform& r, const float& x) {
                                 // Takes y afresh at each write instead of remembering it from the
                                 // start, so X and Y tweens can run side by side: writing x = 50
                                 // while the other has brought y to 20 gives (50, 20).
                                 r.SetAnchoredPosition({x, r.AnchoredPosition().y});
                               });
}

TweenPtr AnchorPosY(RectTransform* rect, float to, float duration) {
  return ComponentTween<float>(rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
                               [](RectTransform& r, const float& y) {
                                 // The mirror case: x is read at the moment of writing, which
                                 // keeps a concurrent AnchorPosX intact.
                                 r.SetAnchoredPosition({r.AnchoredPosition().x, y});
                               });
}

// Goes through the 3D accessors, so the depth is tweened along with x and y.
TweenPtr AnchorPos3D(RectTransform* rect, const glm::vec3& to, float duration) {
  return ComponentTween<glm::vec3>(rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition3D(); },
                                   [](RectTransform& r, const glm::vec3& p) { r.SetAnchoredPosition3D(p); });
}

TweenPtr FieldOfView(Camera* camera, float to, float duration) {
  return ComponentTween<float>(camera, to, duration, [](Camera& c) { return c.fieldOfView; },
                               [](Camera& c, const float& f) { c.fieldOfView = f; });
}

}  // namespace engine::Tweens
