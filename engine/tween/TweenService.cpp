/*
 * Holds the running tweens and advances each one per frame, passing eased fractions to its setter.
 * Handles store only a service pointer and an id and look the tween up on every call, so a handle
 * to an ended tween has no effect, but the service must outlive its handles. Ending a tween, by
 * completion, cancelling or loss of its owner, just sets a flag; beginFrame removes flagged tweens
 * after its pass, so callbacks can cancel any tween, even the one being stepped.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"

namespace tumble {

namespace {
// Sums of frame times fall a few ulps short of the duration they add up to.
constexpr double kEndEpsilon = 1e-9;
}  // namespace

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (auto* t = service_ ? service_->find(id_) : nullptr) {
    t->ease = ease;
    // shaped prefers a curve over the ease, so an earlier curve must go for the new ease to take
    // effect.
    t->curve.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::setCurve(AnimationCurve curve) {
  if (auto* t = service_ ? service_->find(id_) : nullptr) t->curve = std::move(curve);
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (auto* t = service_ ? service_->find(id_) : nullptr) t->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::setRealTime(bool realTime) {
  if (auto* t = service_ ? service_->find(id_) : nullptr) t->realTime = realTime;
  return *this;
}

TweenHandle& TweenHandle::setLoop(TweenLoop loop, int plays) {
  if (auto* t = service_ ? service_->find(id_) : nullptr) {
    t->loop = loop;
    // Once ignores plays; otherwise 0 becomes one pass and any negative count becomes -1, for
    // ever.
    t->playsLeft = loop == TweenLoop::Once ? 1 : (plays < 0 ? -1 : std::max(plays, 1));
  }
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (auto* t = service_ ? service_->find(id_) : nullptr) t->complete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::setOwner(const Object& owner) {
  if (auto* t = service_ ? service_->find(id_) : nullptr) {
    // The separate flag lets step tell a tween whose owner is gone from one that never had an
    // owner, as the reference is empty in both cases.
    t->owned = true;
    t->owner = Ref<Object>(const_cast<Object*>(&owner));
  }
  return *this;
}

TweenService& TweenService::current() { return Engine::current().service<TweenService>(); }

TweenHandle TweenService::add(float duration, std::function<void(float)> apply) {
  assert(apply && "TweenService: a tween needs a setter");
  auto t = std::make_unique<Tween>();
  t->id = nextId_++;
  t->duration = std::max(0.0f, duration);
  t->apply = std::move(apply);
  TweenId id = t->id;
  // Appending with growing ids keeps the list sorted, which find needs to stop early.
  tweens_.push_back(std::move(t));
  return TweenHandle(this, id);
}

// Ends are reached exactly at fractions 0 and 1, and overshooting eases and curves go past them.
TweenHandle TweenService::value(float from, float to, float duration, std::function<void(float)> set) {
  return add(duration, [from, to, set = std::move(set)](float f) { set(from + (to - from) * f); });
}

TweenHandle TweenService::value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set) {
  return add(duration, [from, to, set = std::move(set)](float f) { set(from + (to - from) * f); });
}

TweenHandle TweenService::value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set) {
  return add(duration, [from, to, set = std::move(set)](float f) { set(from + (to - from) * f); });
}

TweenHandle TweenService::value(Color from, Color to, float duration, std::function<void(Color)> set) {
  return add(duration, [from, to, set = std::move(set)](float f) {
    set({from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
         from.a + (to.a - from.a) * f});
  });
}

TweenService::Tween* TweenService::find(TweenId id) {
  // Ids grow in the order of the list, and handles are mostly used on the tween just made.
  for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it) {
    // An ended tween may still be in the list until the frame's clean-up, but counts as gone.
    if ((*it)->id == id) return (*it)->ended ? nullptr : it->get();
    if ((*it)->id < id) break;
  }
  return nullptr;
}

const TweenService::Tween* TweenService::find(TweenId id) const { return const_cast<TweenService*>(this)->find(id); }

void TweenService::cancel(TweenId id) {
  if (Tween* t = find(id)) t->ended = true;
}

void TweenService::cancelOwnedBy(const Object& owner) {
  for (auto& t : tweens_)
    if (t->owned && t->owner.get() == &owner) t->ended = true;
}

void TweenService::cancelAll() {
  for (auto& t : tweens_) t->ended = true;
}

bool TweenService::isRunning(TweenId id) const { return find(id) != nullptr; }

size_t TweenService::runningCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->ended; }));
}

float TweenService::shaped(const Tween& t, float progress) const {
  // The way back of a ping-pong retraces the same shape: with InQuad, progress 0.25 reads the ease
  // at 0.75.
  float p = t.reversed ? 1 - progress : progress;
  return t.curve ? t.curve->evaluate(p) : ease(t.ease, p);
}

void TweenService::step(Tween& t, double dt) {
  // Checked before any call, since the setter may touch the owner.
  if (t.owned && (!t.owner || t.owner->isDestroyRequested())) {
    t.ended = true;
    return;
  }
  double time = dt;
  if (t.delay > 0) {
    double used = std::min(t.delay, time);
    t.delay -= used;
    // Time left over from the delay goes into the tween: a delay of 0.1 with a frame of 0.25
    // starts it at 0.15.
    time -= used;
    if (t.delay > kEndEpsilon) return;
  }
  t.elapsed += time;
  // A long frame may cross several passes of a short repeating tween; each pass ends on its end value.
  while (t.elapsed >= t.duration - kEndEpsilon) {
    bool last = t.playsLeft == 1;
    t.apply(shaped(t, 1));
    if (t.ended) return;  // the setter cancelled it
    if (last) {
      // Marked before the callback runs, so the callback already sees this tween as not running.
      t.ended = true;
      if (t.complete) t.complete();
      return;
    }
    if (t.playsLeft > 0) --t.playsLeft;
    if (t.loop == TweenLoop::PingPong) t.reversed = !t.reversed;
    // Without this return a zero-length endless tween would never leave the loop; it also keeps 0
    // from reaching the division below.
    if (t.duration <= 0) return;  // a zero-length repeat takes one pass a frame
    // The epsilon can end a pass slightly early, which would leave a tiny negative remainder.
    t.elapsed = std::max(0.0, t.elapsed - t.duration);
  }
  t.apply(shaped(t, static_cast<float>(t.elapsed / t.duration)));
}

void TweenService::beginFrame() {
  const TimeState& time = Engine::current().time();
  // Tweens added by callbacks during this pass wait for the next frame.
  size_t n = tweens_.size();
  // Indexed because a callback's new tween may reallocate the vector; the Tween itself stays put
  // behind its pointer.
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (!t.ended) step(t, t.realTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->ended; });
}

}  // namespace tumble
