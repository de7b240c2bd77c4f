/*
 * Moves values over time and groups such moves on a timeline. TweenManager::Step advances each
 * top-level tween; Advance adds up the time, Goto turns it into a loop and a place in that loop,
 * and Render eases that and passes it to Apply. A Sequence replaces Render and drives its children
 * through Goto, so a child must leave the manager's list or it would be stepped twice. New tweens
 * register with the current Runtime's manager, so a Runtime must be current when they are made.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace engine {

// ---- Tween ------------------------------------------------------------------------

double Tween::TotalDuration() const {
  // Negative stands for endless; callers test for it before using the result as a time.
  if (loops_ < 0) return -1.0;
  // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
  return static_cast<double>(delay_) + static_cast<double>(duration_) * loops_;
}

// Completing jumps to the end value first, starting the tween up if it had not begun. An endless
// tween has no end to jump to, so it just stops where it is, without onComplete_.
void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete && loops_ >= 0) {
    Goto(TotalDuration());
    killed_ = true;
    if (onComplete_) onComplete_();
    return;
  }
  killed_ = true;
}

bool Tween::Advance(double dt) {
  if (!IsActive()) return false;
  if (!TargetAlive()) {
    killed_ = true;  // its node is gone: end without a word
    return false;
  }
  if (paused_) return true;
  // The first step shows time 0 and drops dt: with steps of 0.02 the tween is drawn at 0, then
  // 0.02, then 0.04. A paused tween returns before this, so it keeps its first step for later.
  if (firstStep_)
    firstStep_ = false;
  else
    elapsed_ += dt;
  Goto(elapsed_);
  if (completed_) {
    if (onComplete_) onComplete_();
    return false;
  }
  // A callback run inside Goto may have killed this tween.
  return !killed_;
}

// Takes absolute time, delay included, and may be sent backwards, as a Sequence does. It never
// calls onComplete_; that is left to the caller.
void Tween::Goto(double t) {
  // Times add up from frame steps; a hair below a boundary counts as on it.
  constexpr double eps = 1e-9;
  // Nothing is written during the delay, and Startup waits too, so start values are read when
  // movement begins and not when the tween was made.
  if (t < delay_ - eps) return;
  if (!startedUp_) {
    startedUp_ = true;
    Startup();
  }
  const double tt = std::max(0.0, t - delay_);
  const bool yoyo = loopType_ == LoopType::Yoyo;
  // Avoids dividing by zero. Render treats a zero duration as fully played, so the end value is
  // written at once, whatever the loop count.
  if (duration_ <= 0.0f) {
    Render(0.0, false);
    completed_ = true;
  } else if (loops_ > 0 && tt >= static_cast<double>(duration_) * loops_ - eps) {
    // An even number of yoyo loops finishes on the way back, so the tween ends at its start value.
    Render(duration_, yoyo && loops_ % 2 == 0);
    lastLoop_ = loops_;
    completed_ = true;
  } else {
    // With duration 0.5 and tt 1.2 this is loop 2, local time 0.2. After a long step only the loop
    // being left is finished; whole loops in between are skipped.
    const long long loop = static_cast<long long>(std::floor(tt / duration_ + eps));
    if (loop > lastLoop_) {
      // Finish the loop we were in, so that what sits at its end (callbacks, end values) happens.
      Render(duration_, yoyo && lastLoop_ % 2 == 1);
    }
    lastLoop_ = loop;
    // The eps above can round up into the next loop a hair early, which would make this slightly
    // negative.
    const double local = std::max(0.0, tt - static_cast<double>(loop) * duration_);
    Render(local, yoyo && loop % 2 == 1);
    completed_ = false;
  }
  if (onUpdate_) onUpdate_();
}

void Tween::Render(double t, bool reversed) {
  float n = duration_ > 0.0f ? static_cast<float>(t / duration_) : 1.0f;
  n = std::clamp(n, 0.0f, 1.0f);
  // Mirrored before easing, so the way back retraces the same curve: a quarter into it shows the
  // value from three quarters of the way out.
  if (reversed) n = 1.0f - n;
  Apply(Evaluate(ease_, n));
}

// ---- Sequence -----------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::Create() {
  auto seq = std::make_shared<Sequence>();
  CurrentTweens().Add(seq);
  return seq;
}

// Grows the sequence to cover the child but never shrinks it. An endless child counts as a single
// pass, its delay plus one duration.
void Sequence::Add(double at, const TweenPtr& tween) {
  if (!tween) return;
  tween->nested_ = true;
  CurrentTweens().Remove(tween.get());
  items_.push_back({at, tween, nullptr});
  const double total = tween->TotalDuration() < 0 ? tween->delay_ + tween->duration_ : tween->TotalDuration();
  duration_ = static_cast<float>(std::max<double>(duration_, at + total));
}

// lastStart_ is noted before Add moves the end. Append 2 s, then Join 3 s: both start at 0, the
// length becomes 3, and the next Append starts at 3.
Sequence& Sequence::Append(const TweenPtr& tween) {
  lastStart_ = duration_;
  Add(duration_, tween);
  return *this;
}

// Lines up with the last Append; Insert, intervals and callbacks do not move that point.
Sequence& Sequence::Join(const TweenPtr& tween) {
  Add(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
  Add(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  duration_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  seconds = std::max(0.0f, seconds);
  for (auto& item : items_) item.at += seconds;
  // Moves with the items, so a later Join still lines up with the last appended tween.
  lastStart_ += seconds;
  duration_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  items_.push_back({duration_, nullptr, std::move(callback)});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  items_.push_back({at, nullptr, std::move(callback)});
  // Without this a callback placed past the end would never be reached.
  duration_ = std::max(duration_, at);
  return *this;
}

// lastRendered_ is where the previous call stood, and callbacks fire when play crosses them. The
// old position is left out of the span and the new one included, so none fires twice in passing.
// With duration 2, a yoyo turn goes from 2 to 1.9 and does not repeat a callback at 2.
void Sequence::Render(double t, bool reversed) {
  const double tt = reversed ? duration_ - t : t;
  // A restarted loop jumps back to where its direction of play begins; a yoyo turn only
  // reverses the direction, so what was just passed is not passed again.
  if (reversed == lastReversed_) {
    // Below any item at 0 or later, so a callback at 0 fires again in the new loop.
    if (!reversed && tt + 1e-12 < lastRendered_) lastRendered_ = -1.0;
    if (reversed && tt > lastRendered_ + 1e-12) lastRendered_ = duration_ + 1.0;
  }
  lastReversed_ = reversed;
  const double previous = lastRendered_;
  const bool backwards = tt < previous;
  // Tweens rewound by a restart, or passed backwards, go back to their start first, so that
  // the ones playing now have the last word on a value they share. Latest first: where several
  // rewound tweens share a value, the earliest one's start is what shows until one plays.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    auto& item = *it;
    if (!item.tween) continue;
    Tween& child = *item.tween;
    if (!child.TargetAlive() || child.killed_ || !child.startedUp_) continue;
    // Goes to delay_ and not 0, because Goto writes nothing while still inside the delay. Children
    // that never started are skipped above: they have changed nothing yet.
    if (tt < item.at && (previous < 0.0 || previous > item.at)) child.Goto(child.delay_);
  }
  for (auto& item : items_) {
    if (item.callback) {
      const bool passed =
          backwards ? (tt <= item.at && item.at < previous) : (previous < item.at && item.at <= tt + 1e-9);
      if (passed) item.callback();
      continue;
    }
    Tween& child = *item.tween;
    if (!child.TargetAlive() || child.killed_) continue;
    const double childTotal = child.TotalDuration() < 0 ? child.delay_ + child.duration_ : child.TotalDuration();
    const double local = tt - item.at;
    if (local < 0.0) continue;
    const double prevLocal = previous - item.at;
    // A finished child is still sent to its end on every call, so where children share a value,
    // the one added later has the last word once it has begun.
    child.Goto(std::min(local, childTotal));
    // Goto leaves onComplete_ to its caller, so it is called here, only on the call that crosses
    // the child's end.
    if (local >= childTotal - 1e-9 && prevLocal < childTotal - 1e-9 && child.onComplete_) child.onComplete_();
  }
  lastRendered_ = tt;
}

// ---- TweenManager ---------------------------------------------------------------------

void TweenManager::Add(const TweenPtr& tween) { tweens_.push_back(tween); }

void TweenManager::Remove(Tween* tween) {
  std::erase_if(tweens_, [tween](const auto& p) { return p.get() == tween; });
}

// Walks a copy because callbacks may add or remove tweens; the copy also keeps each one alive
// during its turn. Tweens added meanwhile wait for the next step.
void TweenManager::Step(double dt, double unscaledDt) {
  // Taken out while in use, so a step inside a step (none does) would copy afresh.
  std::vector<TweenPtr> snapshot = std::move(stepping_);
  snapshot.assign(tweens_.begin(), tweens_.end());
  for (auto& t : snapshot) {
    // A callback earlier in this step may have put the tween into a Sequence after the copy was
    // taken.
    if (t->nested_) continue;
    t->Advance(t->realTime_ ? unscaledDt : dt);
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->IsActive() || t->nested_; });
  // Drops the references but keeps the storage, so the next step can reuse it.
  snapshot.clear();
  stepping_ = std::move(snapshot);
}

// Completing runs callbacks that may change tweens_, hence the copy. Children of a Sequence are
// not in the list and so are not found by their own target.
int TweenManager::KillTweensOf(const Object* target, bool complete) {
  int killed = 0;
  auto snapshot = tweens_;
  for (auto& t : snapshot)
    if (t->hasTarget_ && t->target_.Get() == target && t->IsActive()) {
      t->Kill(complete);
      ++killed;
    }
  return killed;
}

std::size_t TweenManager::Count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

TweenManager& CurrentTweens() { return Runtime::Current().Tweens(); }

// ---- ready-made tweens ---------------------------------------------------------------

namespace {

// Euler angles tweened the shorter way round on each axis.
class RotateTween : public Tween {
 public:
  RotateTween(Node* node, glm::vec3 to, float duration, bool local)
      : Tween(duration), node_(node), to_(to), local_(local) {}

 protected:
  // From 10 to 350 the difference is 340, which becomes -20, so the turn ends at -10, the same
  // angle. fmod keeps the difference within one turn, so one correction is enough. A full turn
  // from 0 to 360 gives 0 and does not move.
  void Startup() override {
    Node* n = node_.Get();
    if (!n) return;
    from_ = local_ ? n->LocalEulerAngles() : n->EulerAngles();
    for (int i = 0; i < 3; ++i) {
      float delta = std::fmod(to_[i] - from_[i], 360.0f);
      if (delta > 180.0f) delta -= 360.0f;
      if (delta < -180.0f) delta += 360.0f;
      delta_[i] = delta;
    }
  }
  void Apply(float e) override {
    Node* n = node_.Get();
    if (!n) return;
    const glm::vec3 euler = from_ + delta_ * e;
    if (local_)
      n->SetLocalEulerAngles(euler);
    else
      n->SetEulerAngles(euler);
  }

 private:
  Handle<Node> node_;
  glm::vec3 to_;
  glm::vec3 from_{0.0f};
  glm::vec3 delta_{0.0f};
  bool local_;
};

// The closures hold a Handle, not the raw pointer, so a node that goes away mid-tween is noticed
// and not written to.
template <typename Get, typename Set>
TweenPtr NodeTween(Node* node, glm::vec3 to, float duration, Get get, Set set) {
  Handle<Node> h(node);
  return Tweens::To<glm::vec3>([h, get]() { return h ? get(*h.Get()) : glm::vec3(0.0f); },
                               [h, set](const glm::vec3& v) {
                                 if (h) set(*h.Get(), v);
                               },
                               to, duration, node);
}

// Reads the position afresh on each write and changes one axis, so tweens on the other axes can
// run at the same time.
template <int Axis>
TweenPtr LocalMoveAxis(Node* node, float to, float duration) {
  Handle<Node> h(node);
  return Tweens::To<float>([h]() { return h ? h->LocalPosition()[Axis] : 0.0f; },
                           [h](const float& v) {
                             if (!h) return;
                             glm::vec3 p = h->LocalPosition();
                             p[Axis] = v;
                             h->SetLocalPosition(p);
                           },
                           to, duration, node);
}

}  // namespace

TweenPtr Tweens::Move(Node* node, const glm::vec3& to, float duration) {
  return NodeTween(node, to, duration, [](Node& n) { return n.Position(); },
                   [](Node& n, const glm::vec3& v) { n.SetPosition(v); });
}

TweenPtr Tweens::LocalMove(Node* node, const glm::vec3& to, float duration) {
  return NodeTween(node, to, duration, [](Node& n) { return n.LocalPosition(); },
                   [](Node& n, const glm::vec3& v) { n.SetLocalPosition(v); });
}

TweenPtr Tweens::LocalMoveX(Node* node, float to, float duration) { return LocalMoveAxis<0>(node, to, duration); }
TweenPtr Tweens::LocalMoveY(Node* node, float to, float duration) { return LocalMoveAxis<1>(node, to, duration); }
TweenPtr Tweens::LocalMoveZ(Node* node, float to, float duration) { return LocalMoveAxis<2>(node, to, duration); }

// Built directly, so target and registration are set here; without Add no step would reach it.
TweenPtr Tweens::Rotate(Node* node, const glm::vec3& eulerTo, float duration) {
  auto t = std::make_shared<RotateTween>(node, eulerTo, duration, false);
  t->SetTarget(node);
  CurrentTweens().Add(t);
  return t;
}

TweenPtr Tweens::LocalRotate(Node* node, const glm::vec3& eulerTo, float duration) {
  auto t = std::make_shared<RotateTween>(node, eulerTo, duration, true);
  t->SetTarget(node);
  CurrentTweens().Add(t);
  return t;
}

TweenPtr Tweens::ScaleTo(Node* node, const glm::vec3& to, float duration) {
  return NodeTween(node, to, duration, [](Node& n) { return n.LocalScale(); },
                   [](Node& n, const glm::vec3& v) { n.SetLocalScale(v); });
}

TweenPtr Tweens::ScaleTo(Node* node, float to, float duration) { return ScaleTo(node, glm::vec3(to), duration); }

// The start is the given constant; nothing is read from the owner, which serves only as the
// target.
TweenPtr Tweens::Float(Node* owner, float from, float to, float duration, std::function<void(float)> set) {
  auto t = Tweens::To<float>([from]() { return from; }, [set = std::move(set)](const float& v) { set(v); }, to,
                             duration, owner);
  return t;
}

// An empty stretch with a callback at its end. With an owner, done is not called if that node goes
// away first; without one, nothing ties the wait to a node.
TweenPtr Tweens::Delay(Node* owner, float seconds, std::function<void()> done) {
  auto seq = Sequence::Create();
  seq->AppendInterval(seconds).AppendCallback(std::move(done));
  if (owner) seq->SetTarget(owner);
  return seq;
}

}  // namespace engine
