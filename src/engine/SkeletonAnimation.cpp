/*
 * Plays keyframed clips on numbered tracks and writes the sampled values into the local transforms
 * of bone nodes. SetAnimation and AddAnimation fill a track's current entry and its queue; Update
 * advances each current entry, collects finished passes, hands over to queued entries and then
 * poses the bones through Apply, Bone and Sample. Entries point into skeletonData's animations, so
 * that data has to outlive the tracks playing it.
 */
#include "engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

const SkeletonClip* SkeletonData::Find(const std::string& name) const {
  for (const SkeletonClip& c : animations)
    if (c.name == name) return &c;
  return nullptr;
}

namespace {

// Keys must be non-empty and sorted by time. Times outside them clamp to the first or last value,
// so past those checks upper_bound has a key on both sides. With values 10 at 0 s and 20 at 2 s, t
// = 0.5 gives u = 0.25 and 12.5.
float Sample(const std::vector<SkeletonKey>& keys, float t, int i) {
  if (t <= keys.front().time) return keys.front().value[i];
  if (t >= keys.back().time) return keys.back().value[i];
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const SkeletonKey& k) { return v < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float u = span > 0.0f ? (t - prev->time) / span : 1.0f;
  return prev->value[i] + (next->value[i] - prev->value[i]) * u;
}

}  // namespace

void SkeletonAnimation::Awake() {
  if (skeletonData) {
    timeScale = skeletonData->timeScale;
    if (!skeletonData->startAnimation.empty()) SetAnimation(0, skeletonData->startAnimation, skeletonData->startLoop);
  }
}

const SkeletonClip* SkeletonAnimation::Lookup(const std::string& name) {
  const SkeletonClip* clip = skeletonData ? skeletonData->Find(name) : nullptr;
  if (!clip && reported_.insert("animation " + name).second)
    Log::Warn("skeleton animation on \"{}\": no animation named \"{}\"", GetNode()->Name(), name);
  return clip;
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  const SkeletonClip* clip = Lookup(name);
  if (!clip) return false;
  Track& t = tracks_[track];
  t.queue.clear();
  t.current = Entry{clip, loop};
  // Poses the bones at time 0 right away instead of at the next Update.
  Apply(*t.current);
  return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  const SkeletonClip* clip = Lookup(name);
  if (!clip) return false;
  Track& t = tracks_[track];
  Entry e{clip, loop};
  const Entry* last = !t.queue.empty() ? &t.queue.back() : (t.current ? &*t.current : nullptr);
  if (!last) {
    // Negative time is the wait: a delay of 0.5 starts at -0.5 and Update counts it up to 0.
    e.time = -std::max(delay, 0.0f);
    t.current = e;
    return true;
  }
  // After a last clip of 2 s, delay 0.5 takes over at 0.5 and delay -0.5 at 1.5. The result is
  // never below 0, so an entry still waiting at a negative time is not handed over.
  e.delay = delay > 0.0f ? delay : std::max(0.0f, last->clip->duration + delay);
  t.queue.push_back(e);
  return true;
}

void SkeletonAnimation::ClearTrack(int track) { tracks_.erase(track); }

std::string SkeletonAnimation::CurrentAnimation(int track) const {
  auto it = tracks_.find(track);
  if (it == tracks_.end() || !it->second.current || it->second.current->time < 0.0f) return "";
  return it->second.current->clip->name;
}

bool SkeletonAnimation::CurrentLoop(int track) const {
  auto it = tracks_.find(track);
  return it != tracks_.end() && it->second.current && it->second.current->loop;
}

float SkeletonAnimation::TrackTime(int track) const {
  auto it = tracks_.find(track);
  if (it == tracks_.end() || !it->second.current) return 0.0f;
  return std::max(0.0f, it->second.current->time);
}

void SkeletonAnimation::Update() {
  const float dt = Runtime::Current().GetTime().DeltaTime() * timeScale;
  std::vector<std::pair<int, std::string>> completed;
  for (auto& [index, t] : tracks_) {
    if (!t.current) continue;
    t.current->time += dt;
    while (true) {
      Entry& e = *t.current;
      if (e.time >= 0.0f) {
        const float d = e.clip->duration;
        int passes = 0;
        if (d <= 0.0f)
          passes = 1;
        else if (e.loop)
          passes = static_cast<int>(std::floor(e.time / d));
        else
          passes = e.time >= d ? 1 : 0;
        // A looping zero-length animation completes once, not every frame forever.
        if (d <= 0.0f && e.loop && e.completions > 0) passes = e.completions;
        // A looping 1 s clip going from 0.9 to 2.1 in one frame has 2 passes and none counted yet,
        // so it is reported twice.
        for (; e.completions < passes; ++e.completions) completed.emplace_back(index, e.clip->name);
      }
      if (t.queue.empty() || e.time < t.queue.front().delay) break;
      Entry next = t.queue.front();
      t.queue.pop_front();
      // The overshoot carries over: at 2.1 with a delay of 2 the next entry starts at 0.1. This
      // has to be computed before t.current is overwritten, since e refers to it.
      next.time = e.time - next.delay;
      t.current = next;
    }
    Apply(*t.current);
  }
  // Handlers may change the tracks; the list is theirs to act on after the pass.
  if (onComplete) {
    // The copy keeps the function alive if a handler assigns onComplete while it runs.
    auto callback = onComplete;
    for (const auto& [track, name] : completed) callback(track, name);
  }
}

Node* SkeletonAnimation::Bone(const std::string& name) {
  auto it = bones_.find(name);
  // A handle that has gone empty falls through to a new search, and its cache slot is overwritten.
  if (it != bones_.end() && it->second) return it->second.Get();
  Node* self = GetNode();
  Node* found = self->Name() == name ? self : self->FindDeep(name);
  if (!found) {
    if (reported_.insert("bone " + name).second)
      Log::Warn("skeleton animation on \"{}\": no bone named \"{}\"", self->Name(), name);
    return nullptr;
  }
  bones_[name] = found;
  return found;
}

void SkeletonAnimation::Apply(const Entry& e) {
  if (e.time < 0.0f) return;
  const float d = e.clip->duration;
  float t = e.time;
  // With a 2 s clip, time 5 samples at 1 when looping and holds at 2 otherwise.
  if (d > 0.0f) t = e.loop ? std::fmod(t, d) : std::min(t, d);
  for (const SkeletonTimeline& line : e.clip->timelines) {
    if (line.keys.empty()) continue;
    Node* bone = Bone(line.bone);
    if (!bone) continue;
    switch (line.property) {
      case SkeletonProperty::Translate: {
        const glm::vec3 p = bone->LocalPosition();
        bone->SetLocalPosition({Sample(line.keys, t, 0), Sample(line.keys, t, 1), p.z});
        break;
      }
      case SkeletonProperty::Rotate: {
        const glm::vec3 r = bone->LocalEulerAngles();
        bone->SetLocalEulerAngles({r.x, r.y, Sample(line.keys, t, 0)});
        break;
      }
      case SkeletonProperty::Scale: {
        const glm::vec3 s = bone->LocalScale();
        bone->SetLocalScale({Sample(line.keys, t, 0), Sample(line.keys, t, 1), s.z});
        break;
      }
    }
  }
}

}  // namespace engine
