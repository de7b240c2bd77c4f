#pragma once
// A small skeletal 2D player: named animations of keyframed bone transforms (x/y position,
// rotation about z, x/y scale) played on numbered tracks. Higher tracks are applied after lower
// ones. Bones are the nodes of those names under this component's node (itself included).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Node;

enum class SkeletonProperty { Translate, Rotate, Scale };

struct SkeletonKey {
  float time = 0.0f;
  float value[2] = {0.0f, 0.0f};  // rotate uses value[0] (degrees)
};

struct SkeletonTimeline {
  std::string bone;
  SkeletonProperty property = SkeletonProperty::Translate;
  std::vector<SkeletonKey> keys;  // increasing time
};

struct SkeletonClip {
  std::string name;
  float duration = 0.0f;
  std::vector<SkeletonTimeline> timelines;
};

struct SkeletonData {
  std::vector<SkeletonClip> animations;
  // Played on track 0 when the component wakes ("" for none).
  std::string startAnimation;
  bool startLoop = true;
  float timeScale = 1.0f;

  const SkeletonClip* Find(const std::string& name) const;
};

class SkeletonAnimation : public Component {
 public:
  std::shared_ptr<const SkeletonData> skeletonData;
  float timeScale = 1.0f;
  // Called at the end of every pass of an animation (each loop, or once when it does not loop).
  std::function<void(int track, const std::string& animation)> onComplete;

  // Replaces what the track plays and drops what was queued. False (one log line) for an
  // unknown name; the track is left as it was.
  bool SetAnimation(int track, const std::string& name, bool loop);
  // Queues an animation after the last one of the track. delay > 0: seconds after that one
  // starts; delay <= 0: its duration plus delay. On an empty track it starts after delay.
  bool AddAnimation(int track, const std::string& name, bool loop, float delay);
  void ClearTrack(int track);

  // "" when the track plays nothing (or has not reached its first entry's delay yet).
  std::string CurrentAnimation(int track) const;
  bool CurrentLoop(int track) const;
  float TrackTime(int track) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Entry {
    const SkeletonClip* clip = nullptr;
    bool loop = false;
    float time = 0.0f;   // negative while waiting to start
    float delay = 0.0f;  // queued: the previous entry's time at which this one takes over
    int completions = 0;
  };
  struct Track {
    std::optional<Entry> current;
    std::deque<Entry> queue;
  };

  const SkeletonClip* Lookup(const std::string& name);
  void Apply(const Entry& e);
  Node* Bone(const std::string& name);

  std::map<int, Track> tracks_;
  std::map<std::string, Handle<Node>> bones_;
  std::set<std::string> reported_;
};

}  // namespace engine
