#include "engine/ui/UITweens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widget.h"

namespace tumble {

namespace {
Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
}  // namespace

void TweenPosition::apply(float t) { transform().setLocalPosition(mix(from, to, t)); }
void TweenScale::apply(float t) { transform().setLocalScale(mix(from, to, t)); }
void TweenRotation::apply(float t) {
  // Angles are mixed, not rotations, so a turn from 0 to 360 degrees is a full turn.
  transform().setLocalEulerAngles(mix(from, to, t));
}
void TweenAlpha::apply(float t) {
  if (auto* w = getComponent<Widget>()) w->setAlpha(from + (to - from) * t);
}

}  // namespace tumble
