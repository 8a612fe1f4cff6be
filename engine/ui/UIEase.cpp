/*
 * Maps tween progress to eased progress with simple polynomials and one piecewise bounce.
 */
#include "engine/ui/UIEase.h"

#include <cmath>

namespace tumble {

namespace {
// Four parabolas that meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the later
// ones dip to 0.75, 0.9375 and 0.984375.
float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float applyEase(UIEase ease, float t) {
  switch (ease) {
    case UIEase::Linear:
      return t;
    case UIEase::EaseIn:
      return t * t;
    case UIEase::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case UIEase::EaseInOut:
      return t * t * (3 - 2 * t);
    case UIEase::BounceIn:
      // The outward bounce run backwards and upside down.
      return 1 - bounceOut(1 - t);
    case UIEase::BounceOut:
      return bounceOut(t);
  }
  return t;
}

}  // namespace tumble
