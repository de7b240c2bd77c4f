#pragma once
// A keyframed clip: curves of node properties over time, each on a node found by path below the
// animated node ("" is that node itself). Values are interpolated linearly between keys and
// held before the first and after the last; the active flag steps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Node;
struct AnimationTargets;

enum class AnimProperty {
  LocalPosition,     // 3 values
  LocalEulerAngles,  // 3 values, degrees, interpolated as written (no wrap-around)
  LocalScale,        // 3 values
  Active,            // 1 value, on when > 0.5
  Color,             // 4 values: the node's UI graphic colour, else its mesh material colour
  Alpha,             // 1 value: only the alpha of that colour
  AnchoredPosition,  // 2 values, UI rect
  FillAmount,        // 1 value, UI image
};

// Number of values per key, and the names used in templates ("localPosition", …).
int AnimPropertyWidth(AnimProperty property);
std::string_view AnimPropertyName(AnimProperty property);
bool AnimPropertyFromName(std::string_view name, AnimProperty& out);

struct Keyframe {
  float time = 0.0f;
  glm::vec4 value{0.0f};
};

struct AnimationCurve {
  std::string path;
  AnimProperty property = AnimProperty::LocalPosition;
  std::vector<Keyframe> keys;  // by increasing time

  glm::vec4 Evaluate(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; the last key's time when not given
  bool loop = false;
  std::vector<AnimationCurve> curves;

  // Sets every curve's property at time (already wrapped or clamped by the caller).
  void Apply(Node& root, float time) const;
  // The same, with the nodes the curves' paths lead to kept in `targets` while the scene's
  // structure stays the same (a path not found is looked for again next time).
  void Apply(Node& root, float time, AnimationTargets& targets) const;
};

struct AnimationTargets {
  const AnimationClip* clip = nullptr;
  const Node* root = nullptr;
  std::uint64_t version = 0;
  std::vector<Node*> nodes;  // per curve; null: not found
};

}  // namespace engine
