#pragma once
// A keyframed clip: curves of node properties over time, each on a node found by path below the
// animated node ("" is that node itself). Values are interpolated linearly between keys and
// held before the first and after the last; the active flag steps.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Node;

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
};

}  // namespace engine
