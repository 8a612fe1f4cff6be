#pragma once
// The one blast of the game, for the kits (missile, bomb) and every explosive of the levels
// (crates, blades, meteors, the firework missile's warhead): the push on what is in range, the
// camera shake and the explosion effect.
#include "engine/core/Math.h"

namespace tumble {

class SceneObject;

namespace blast {

/// Camera shake strengths, world units: a kit goes off on the doll, the level's explosives further
/// off.
inline constexpr float kKitShake = 1;
inline constexpr float kHazardShake = 0.5f;

/// Pushes what lies within `radius` of `centre` straight away from it with an impulse of `force`,
/// once per collider in range (a collider without a body of its own pushes its parent's body). The
/// first doll part caught stands for the whole doll: the doll is stopped and thrown by its hip; the
/// other parts in range are pushed on their own. Colliders of `source`, the object that blows up,
/// are skipped.
void push(const Vec3& centre, float radius, float force, const SceneObject* source);
/// Shakes the gameplay camera for `duration` game seconds by up to `strength` world units.
void shake(float duration, float strength);
/// Shows the explosion effect at `centre`, if there is an effects manager.
void showEffect(const Vec3& centre);

}  // namespace blast
}  // namespace tumble
