/*
 * Runs curve-driven scales, slides, turns and a continuous spin as real-time tweens. Scales and
 * turns are listed in running_, one per object and kind, so a new one can cancel its predecessor.
 * The single slide is guarded by isAnimating instead, which also holds back new scales.
 * Completions clear this bookkeeping, and disabling or destroying the animator cancels whatever is
 * left.
 */
#include "game/ui/UIAnimator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace tumble {

void UIAnimator::Scale(Action action) {
  for (const Ref<SceneObject>& o : StartGames) {
    if (!o) continue;
    o->setActive(true);
    // The action is copied, not moved, because every object's tween needs its own.
    scaleObject(*o, scaleCurve, false, action);
  }
}

void UIAnimator::ScaleBack(Action action) {
  for (const Ref<SceneObject>& o : StartGames) {
    if (!o) continue;
    o->setActive(true);
    scaleObject(*o, scaleCurve_back, true, action);
  }
}

void UIAnimator::ScaleLoop() {
  if (animState)
    Scale();
  else
    ScaleBack();
}

void UIAnimator::Move(Action action) { slide(moveCurve, std::move(action)); }

void UIAnimator::MoveBack(Action action) { slide(moveCurve_back, std::move(action)); }

// With openMoveLoop this is called every frame; slide ignores the calls until the current leg
// ends, and animState then picks the other direction.
void UIAnimator::MoveLoop() { slide(animState ? moveCurve : moveCurve_back, {}); }

void UIAnimator::Rotate(Action action) {
  for (const Ref<SceneObject>& o : RotateGames)
    if (o) turn(*o, rotationCurve, false, action);
}

void UIAnimator::RotateBack() {
  for (const Ref<SceneObject>& o : RotateGames)
    if (o) turn(*o, rotationCurve_back, false, {});
}

void UIAnimator::Rotate_Auto() {
  Ref<UIAnimator> self(this);
  for (const Ref<SceneObject>& o : RotateGames)
    if (o)
      turn(*o, rotationCurve, true, [self] {
        if (self) self->swapGifts();
      });
}

void UIAnimator::StartRotation(SceneObject* game) {
  Game = game;
  isRotating = true;
}

void UIAnimator::StopRotation(SceneObject* game) {
  Game = game;
  isRotating = false;
}

void UIAnimator::start() { originalPosition = transform().localPosition(); }

void UIAnimator::onEnable() {
  if (!openGift) return;
  // Set again on each enable, so a switch cleared during an earlier showing does not end the new
  // run after one turn.
  rotateSwitch_Auto = true;
  if (gifts[0]) gifts[0]->setActive(true);
  if (gifts[1]) gifts[1]->setActive(false);
  Rotate_Auto();
}

void UIAnimator::onDisable() { cancelEverything(); }

void UIAnimator::onDestroy() { cancelEverything(); }

void UIAnimator::update() {
  if (openMoveLoop) MoveLoop();
  // Multiplying on the right turns the object about its own up axis. At 45 degrees per second a
  // 0.02 s frame adds 0.9 degrees.
  if (isRotating && Game)
    transform().setLocalRotation(transform().localRotation() *
                                 Quat::angleAxis(rotationSpeed * Time::unscaledDeltaTime(), Vec3::up()));
}

float UIAnimator::curveSeconds(float length) const {
  // Guards the division below; a duration of 0 ends the animation at once.
  if (animationSpeed <= 0) {
    logLine("UIAnimator on " + object().name() + ": animationSpeed must be above 0; the animation ends at once");
    return 0;
  }
  // A length of 1 at speed 2 takes 0.5 s, and a negative length counts as 0.
  return std::max(0.0f, length) / animationSpeed;
}

void UIAnimator::scaleObject(SceneObject& target, const AnimationCurve& curve, bool closes, Action action) {
  // A scale requested during a slide is dropped together with its action.
  if (isAnimating) return;
  Ref<SceneObject> t(&target);
  auto apply = [t, curve](float at) {
    if (!t) return;
    float s = curve.evaluate(at);
    t->transform().setLocalScale({s, s, s});
  };
  // Applies the curve's start now, so a panel being opened does not show at its old size before
  // the first tween step.
  apply(0);
  TweenHandle h = TweenService::current().value(0.0f, 1.0f, curveSeconds(1), apply).setRealTime().setOwner(object());
  track(target, Kind::Scale, h.id());
  Ref<UIAnimator> self(this);
  // The record goes first, so an action that starts another scale finds no stale entry. The action
  // runs while a closing object is still active; hiding comes last.
  h.onComplete([self, t, id = h.id(), closes, action = std::move(action)] {
    if (self) self->untrack(id);
    if (action) action();
    if (closes && t) t->setActive(false);
  });
}

void UIAnimator::slide(const AnimationCurve& curve, Action action) {
  // A slide requested while another runs is ignored, not queued, and its action never runs.
  if (isAnimating) return;
  SceneObject* destination = targetTransform.get();
  if (!destination) {
    logLine("UIAnimator on " + object().name() + ": no targetTransform to slide to");
    return;
  }
  isAnimating = true;
  // The destination as a local position of this object, wherever the two sit in the hierarchy.
  Vec3 to = destination->transform().position();
  // A parent at (10, 0, 0) without rotation or scale turns the world point (15, 0, 0) into (5, 0,
  // 0). Without a parent, world and local position are the same.
  if (Transform* parent = transform().parent()) to = parent->inverseTransformPoint(to);
  Ref<SceneObject> me(&object());
  // Both directions run from originalPosition to the destination; only the curve differs. The back
  // curve starts at 1, so MoveBack begins at the destination wherever the object stands. Here
  // animationSpeed is the duration itself, so a larger value is slower.
  TweenHandle h = TweenService::current()
                      .value(originalPosition, to, animationSpeed,
                             [me](Vec3 p) {
                               if (me) me->transform().setLocalPosition(p);
                             })
                      .setCurve(curve)
                      .setRealTime()
                      .setOwner(object());
  slideTween_ = h.id();
  Ref<UIAnimator> self(this);
  h.onComplete([self, action = std::move(action)] {
    if (!self) return;
    self->slideTween_ = 0;
    // The action runs while isAnimating is still set, so a slide or scale started from inside it
    // is ignored.
    if (action) action();
    self->animState = !self->animState;
    self->isAnimating = false;
  });
}

void UIAnimator::turn(SceneObject& target, const AnimationCurve& curve, bool endless, Action action) {
  Ref<SceneObject> t(&target);
  auto apply = [t, curve](float at) {
    // A curve value of 0.25 is a quarter turn, 90 degrees.
    if (t) t->transform().setLocalRotation(Quat::fromZ(curve.evaluate(at) * 360.0f));
  };
  apply(0);
  // The tween's value walks the curve's own time axis: animTime 2 at animationSpeed 4 covers 0..2
  // in 0.5 s.
  float length = std::max(0.0f, animTime);
  TweenHandle h =
      TweenService::current().value(0.0f, length, curveSeconds(length), apply).setRealTime().setOwner(object());
  track(target, Kind::Turn, h.id());
  Ref<UIAnimator> self(this);
  h.onComplete([self, t, id = h.id(), curve, endless, action = std::move(action)] {
    if (!self) return;
    self->untrack(id);
    // Only the first turn of an endless run carries the action: the repeats start without one.
    if (endless && self->rotateSwitch_Auto) {
      // The next turn is a new tween with its own record. Clearing rotateSwitch_Auto therefore
      // takes effect at the end of the current turn, not in the middle of it.
      if (t) self->turn(*t, curve, true, {});
      return;
    }
    if (action) action();
  });
}

void UIAnimator::track(SceneObject& target, Kind kind, TweenId id) {
  TweenService& tweens = TweenService::current();
  // Cancelling comes before erasing, since the ids are lost with the records. The kind is compared
  // too, so a scale and a turn can run on the same object together.
  for (Running& r : running_)
    if (r.kind == kind && r.target.get() == &target) tweens.cancel(r.id);
  // Records whose object no longer exists are dropped here as well.
  std::erase_if(running_, [&](const Running& r) { return !r.target || (r.kind == kind && r.target.get() == &target); });
  running_.push_back({Ref<SceneObject>(&target), kind, id});
}

void UIAnimator::untrack(TweenId id) {
  // Matching by id rather than by object keeps a newer tween on the same object listed.
  std::erase_if(running_, [id](const Running& r) { return r.id == id; });
}

void UIAnimator::cancelEverything() {
  // Also called as the engine tears its scenes down: ask for no service that is not there.
  Engine* engine = Engine::currentOrNull();
  TweenService* tweens = engine ? engine->findService<TweenService>() : nullptr;
  if (tweens) {
    for (const Running& r : running_) tweens->cancel(r.id);
    // An id of 0 means that no slide is running.
    if (slideTween_) tweens->cancel(slideTween_);
  }
  running_.clear();
  slideTween_ = 0;
  // An abandoned slide must not keep the next ones waiting for ever.
  isAnimating = false;
}

void UIAnimator::swapGifts() {
  // openGift is checked again because it may have been cleared while the turn ran.
  if (!openGift) return;
  if (gifts[0] && gifts[0]->activeSelf()) {
    gifts[0]->setActive(false);
    if (gifts[1]) gifts[1]->setActive(true);
  } else {
    logLine("xxxx");
  }
}

}  // namespace tumble
