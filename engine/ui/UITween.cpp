/*
 * Advances a factor by frame time and hands its eased value to the subclass. Each update uses up
 * the delay, moves the factor, applies the style's end rule and samples. Playing only sets the
 * direction and enables the tween.
 */
#include "engine/ui/UITween.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace tumble {

void UITween::play(bool forward) {
  direction_ = playedDirection_ = forward ? 1.0f : -1.0f;
  delayLeft_ = -1;
  setEnabled(true);
}

void UITween::resetToBeginning() {
  direction_ = playedDirection_;
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  delayLeft_ = -1;
  sample(factor_);
}

void UITween::sample(float factor) {
  factor_ = math::clamp01(factor);
  apply(curve ? curve(factor_) : tumble::ease(ease, factor_));
}

void UITween::update() {
  // Sums of frame times drift by a few ulps; a tween of 1 s must end on its 50th frame of 0.02 s.
  constexpr float kEpsilon = 1e-5f;
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (delayLeft_ < 0) delayLeft_ = delay;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > kEpsilon) return;
    // With 0.01 s of delay left and a 0.03 s frame, 0.02 s moves the tween.
    dt = delayLeft_ < -kEpsilon ? -delayLeft_ : 0;  // the rest of this frame moves the tween
    delayLeft_ = 0;
  }
  float step = duration > 0 ? dt / duration : 1.0f;
  float f = factor_ + direction_ * step;
  if (f > 1 - kEpsilon && f < 1 + kEpsilon) f = 1;
  if (f > -kEpsilon && f < kEpsilon) f = 0;
  bool finished = false;
  switch (style) {
    case UITweenStyle::Once:
      if ((direction_ > 0 && f >= 1) || (direction_ < 0 && f <= 0)) {
        f = math::clamp01(f);
        finished = true;
      }
      break;
    case UITweenStyle::Loop:
      if (f > 1) f -= std::floor(f);
      // Wraps backwards: -0.3 becomes 0.7.
      if (f < 0) f += std::ceil(-f);
      break;
    case UITweenStyle::PingPong:
      while (f > 1 || f < 0) {
        // Reflects the overshoot: 1.2 becomes 0.8, going back.
        f = f > 1 ? 2 - f : -f;
        direction_ = -direction_;
      }
      break;
  }
  sample(f);
  if (finished) {
    // Disabled before raising, so a handler that plays the tween again leaves it enabled.
    setEnabled(false);
    onFinished.raise();
  }
}

}  // namespace tumble
