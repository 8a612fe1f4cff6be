#pragma once
// The blast of the missile and the bomb: the push on every body in range and on the kit itself,
// the camera shake and the explosion effect.
#include "engine/core/Math.h"

namespace tumble {

class Kit;

namespace kitblast {

/// Gives every rigid body with a collider within `radius` of `centre` an impulse of (the
/// collider's object position − centre) × `force` × `multiplier`: not normalised, so a body twice
/// as far is pushed twice as hard, and once per collider it has in range. Then adds to `kit`'s own
/// body an explosion force of 5 × `force` about `centre`.
void push(Kit& kit, const Vec3& centre, float radius, float force, float multiplier);
/// Shakes the gameplay camera for `duration` game seconds with strength 1, if there is one.
void shake(float duration);
/// Shows the explosion effect at `centre`, if there is an effects manager.
void showEffect(const Vec3& centre);

}  // namespace kitblast
}  // namespace tumble
