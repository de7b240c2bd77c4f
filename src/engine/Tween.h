#pragma once
// Tweens and sequences on the frame loop.
//
//   auto t = engine::Tweens::LocalMoveY(card, 100.0f, 0.3f);
//   t->SetEase(engine::Ease::OutBack).SetDelay(0.3f).OnComplete([] { ... });
//   auto seq = engine::Sequence::Create();
//   seq->Append(engine::Tweens::ScaleTo(node, {1.2f, 1.2f, 1.2f}, 0.2f)).AppendInterval(0.5f)
//      .AppendCallback([] { ... }).SetLoops(-1);
//
// A tween starts in the frame it is made: it takes its start value when its delay is over, then
// advances by the frame time (game or real). A zero duration jumps to the end value. A tween bound
// to a node ends silently (no completion callback) once that node is destroyed.

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Ease.h"
#include "engine/Object.h"

namespace engine {

class Node;
class Runtime;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds < 0 ? 0 : seconds;
    return *this;
  }
  // loops < 0: endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
  }
  // true: real time, unaffected by the time scale.
  Tween& SetUpdate(bool ignoreTimeScale) {
    realTime_ = ignoreTimeScale;
    return *this;
  }
  Tween& SetTarget(Object* target) {
    target_ = target;
    hasTarget_ = target != nullptr;
    return *this;
  }
  Tween& OnComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
  }
  Tween& OnUpdate(std::function<void()> f) {
    onUpdate_ = std::move(f);
    return *this;
  }

  // Stops the tween; with complete = true it first jumps to its end and calls its completion.
  void Kill(bool complete = false);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  bool IsActive() const { return !killed_ && !completed_; }
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsComplete() const { return completed_; }
  float Duration() const { return duration_; }
  // Delay + all loops; negative when endless.
  double TotalDuration() const;
  float Elapsed() const { return static_cast<float>(elapsed_); }
  bool TargetAlive() const { return !hasTarget_ || static_cast<bool>(target_); }

  // Advances by dt (already picked: game or real). Returns false once finished.
  bool Advance(double dt);

 protected:
  explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
  // Takes the start values; called once, when the delay is over.
  virtual void Startup() {}
  // Places the tween at time t (0 … duration) of one loop.
  virtual void Render(double t, bool reversed);
  // Sets the animated value for eased progress e.
  virtual void Apply(float /*eased*/) {}

  friend class Sequence;
  friend class TweenManager;
  // Places the whole tween (delay and loops included) at local time t; used by sequences.
  void Goto(double t);

  float duration_;
  float delay_ = 0.0f;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool realTime_ = false;
  bool paused_ = false;
  bool killed_ = false;
  bool completed_ = false;
  bool startedUp_ = false;
  bool firstStep_ = true;
  bool nested_ = false;
  bool hasTarget_ = false;
  Handle<Object> target_;
  double elapsed_ = 0.0;
  long long lastLoop_ = 0;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of any value through a getter and a setter.
template <typename V>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<V()> get, std::function<void(const V&)> set, V end, float duration)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}
  ValueTween& From(V start) {
    start_ = start;
    fromSet_ = true;
    return *this;
  }

 protected:
  void Startup() override {
    if (!fromSet_) start_ = get_();
  }
  void Apply(float e) override { set_(start_ + (end_ - start_) * e); }

 private:
  std::function<V()> get_;
  std::function<void(const V&)> set_;
  V start_{};
  V end_;
  bool fromSet_ = false;
};

class Sequence : public Tween {
 public:
  static std::shared_ptr<Sequence> Create();
  Sequence() : Tween(0.0f) { ease_ = Ease::Linear; }

  Sequence& Append(const TweenPtr& tween);
  // Starts together with the last appended (or joined) tween.
  Sequence& Join(const TweenPtr& tween);
  Sequence& Insert(float at, const TweenPtr& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 protected:
  void Render(double t, bool reversed) override;

 private:
  struct Item {
    double at;
    TweenPtr tween;
    std::function<void()> callback;
  };
  void Add(double at, const TweenPtr& tween);
  std::vector<Item> items_;
  double lastStart_ = 0.0;
  double lastRendered_ = -1.0;
  bool lastReversed_ = false;
};

class TweenManager {
 public:
  explicit TweenManager(Runtime& runtime) : runtime_(runtime) {}
  void Add(const TweenPtr& tween);
  void Remove(Tween* tween);
  void Step(double dt, double unscaledDt);
  // Kills the tweens bound to target (DOKill-style); complete jumps them to their end first.
  int KillTweensOf(const Object* target, bool complete = false);
  std::size_t Count() const;
  void Clear() { tweens_.clear(); }

 private:
  Runtime& runtime_;
  std::vector<TweenPtr> tweens_;
  // The copy a step walks (a tween's callbacks may add or kill tweens), kept between frames so
  // a step allocates nothing once it has grown.
  std::vector<TweenPtr> stepping_;
};

// Ready-made tweens of node, UI and camera properties; all are bound to their node.
namespace Tweens {

template <typename V>
std::shared_ptr<ValueTween<V>> To(std::function<V()> get, std::function<void(const V&)> set, V end, float duration,
                                  Object* target = nullptr);

TweenPtr Move(Node* node, const glm::vec3& to, float duration);
TweenPtr LocalMove(Node* node, const glm::vec3& to, float duration);
TweenPtr LocalMoveX(Node* node, float to, float duration);
TweenPtr LocalMoveY(Node* node, float to, float duration);
TweenPtr LocalMoveZ(Node* node, float to, float duration);
// Euler angles, taking the shorter way round on each axis.
TweenPtr Rotate(Node* node, const glm::vec3& eulerTo, float duration);
TweenPtr LocalRotate(Node* node, const glm::vec3& eulerTo, float duration);
TweenPtr ScaleTo(Node* node, const glm::vec3& to, float duration);
TweenPtr ScaleTo(Node* node, float to, float duration);
TweenPtr Float(Node* owner, float from, float to, float duration, std::function<void(float)> set);
// A pause of its own (no value), handy as a timer bound to a node.
TweenPtr Delay(Node* owner, float seconds, std::function<void()> done);

}  // namespace Tweens

// The current Runtime's tween manager.
TweenManager& CurrentTweens();

template <typename V>
std::shared_ptr<ValueTween<V>> Tweens::To(std::function<V()> get, std::function<void(const V&)> set, V end,
                                          float duration, Object* target) {
  auto tween = std::make_shared<ValueTween<V>>(std::move(get), std::move(set), end, duration);
  if (target) tween->SetTarget(target);
  CurrentTweens().Add(tween);
  return tween;
}

}  // namespace engine
