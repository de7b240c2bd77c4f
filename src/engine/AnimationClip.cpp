/*
 * Samples keyframed curves at a given time and writes the results to nodes and their components.
 * Apply takes the curves in list order, finds each one's node by path, evaluates the keys and
 * hands over to ApplyCurve, which writes the property. One overload looks nodes up on each call;
 * the other keeps them in AnimationTargets that the caller owns.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/AnimatedProperties.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {
namespace {

struct PropertyInfo {
  AnimProperty property;
  std::string_view name;
  int width;
};

// The three lookups below scan this table, so name and width stay in step here. A property left
// out of it would get width 1 and an empty name.
constexpr std::array<PropertyInfo, 8> kProperties{{
    {AnimProperty::LocalPosition, "localPosition", 3},
    {AnimProperty::LocalEulerAngles, "localEulerAngles", 3},
    {AnimProperty::LocalScale, "localScale", 3},
    {AnimProperty::Active, "active", 1},
    {AnimProperty::Color, "color", 4},
    {AnimProperty::Alpha, "alpha", 1},
    {AnimProperty::AnchoredPosition, "anchoredPosition", 2},
    {AnimProperty::FillAmount, "fillAmount", 1},
}};

Node* Target(Node& root, const std::string& path) { return path.empty() ? &root : root.Find(path); }

// A UI graphic's colour, or a mesh's.
Color* ColorOf(Node& node) {
  auto* c = node.GetComponent<AnimatedColour>();
  return c ? &c->AnimatedColor() : nullptr;
}

// Values travel as a vec4 and each case takes the leading components it needs. If the node lacks
// the component a case asks for, the curve has no effect.
void ApplyCurve(const AnimationCurve& curve, Node& node, float time) {
  const glm::vec4 v = curve.Evaluate(time);
  switch (curve.property) {
    case AnimProperty::LocalPosition: node.SetLocalPosition(glm::vec3(v)); break;
    case AnimProperty::LocalEulerAngles: node.SetLocalEulerAngles(glm::vec3(v)); break;
    case AnimProperty::LocalScale: node.SetLocalScale(glm::vec3(v)); break;
    case AnimProperty::Active: node.SetActive(v.x > 0.5f); break;
    case AnimProperty::Color:
      if (Color* c = ColorOf(node)) *c = v;
      break;
    case AnimProperty::Alpha:
      if (Color* c = ColorOf(node)) c->a = v.x;
      break;
    case AnimProperty::AnchoredPosition:
      if (auto* rt = node.GetComponent<AnimatedAnchor>()) rt->AnimateAnchoredPosition(glm::vec2(v));
      break;
    case AnimProperty::FillAmount:
      if (auto* img = node.GetComponent<AnimatedFill>()) img->AnimateFillAmount(v.x);
      break;
  }
}

}  // namespace

int AnimPropertyWidth(AnimProperty property) {
  for (const auto& p : kProperties)
    if (p.property == property) return p.width;
  return 1;
}

std::string_view AnimPropertyName(AnimProperty property) {
  for (const auto& p : kProperties)
    if (p.property == property) return p.name;
  return "";
}

// Writes out only on a match, so a failed lookup leaves the caller's value alone.
bool AnimPropertyFromName(std::string_view name, AnimProperty& out) {
  for (const auto& p : kProperties)
    if (p.name == name) {
      out = p.property;
      return true;
    }
  return false;
}

glm::vec4 AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The search relies on keys sorted by time, and the early returns above ensure that both
  // neighbours exist. With keys at 0, 1 and 3 and time 1.5, b is the key at 3, a the one at 1, and
  // u is 0.25. When keys share a time, a is the last of them.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (property == AnimProperty::Active) return a.value;  // steps, no in-between
  const float span = b.time - a.time;
  const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * u;
}

void AnimationClip::Apply(Node& root, float time) const {
  for (const AnimationCurve& curve : curves)
    if (Node* node = Target(root, curve.path)) ApplyCurve(curve, *node, time);
}

void AnimationClip::Apply(Node& root, float time, AnimationTargets& targets) const {
  const Scene& scene = root.GetScene();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    // Read again before each curve: what the last one set (a node switched on) may have run
    // hooks that changed the tree.
    if (targets.clip != this || targets.root != &root || targets.version != scene.StructureVersion()) {
      targets.clip = this;
      targets.root = &root;
      targets.version = scene.StructureVersion();
      // Drops pointers found under the old structure and sizes the list to the curves. A reset
      // midway is fine, since each later curve finds its own node again.
      targets.nodes.assign(curves.size(), nullptr);
    }
    Node*& node = targets.nodes[i];
    if (!node) node = Target(root, curves[i].path);
    if (node) ApplyCurve(curves[i], *node, time);
  }
}

}  // namespace engine
