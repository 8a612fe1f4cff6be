#pragma once
// The flight and the sticking shared by arrows and exploding blades: they fly straight by their
// transform (slowed with the game's time), stick with a fixed joint into what they strike, and stop
// and hurt the doll when that is one of its parts.
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace tumble {

class Collider;
class DollPart;
class FixedJoint;
class Rigidbody;
class Transform;

namespace projectile {

/// Moves `t` along `shootVector` by `speed` × this frame's game time, then looks 1 unit ahead
/// along the default ray-cast layers; `hitR` takes the hit. Returns the collider ahead when it is
/// fixed scenery (no rigid body), else null.
Collider* fly(Transform& t, const Vec3& shootVector, float speed, std::optional<RaycastHit>& hitR);

/// Sticks the projectile into `c`: its collider turns solid, its body dynamic with gravity, held to
/// its z plane and turning about z only, fixed by a joint to `c`'s body (or the world, when `c` is
/// scenery, which it then stops colliding with).
FixedJoint& stick(Rigidbody& body, Collider& own, Collider& c);

/// A projectile flying at `speed` went into `part`: the doll stops colliding with it, the part
/// takes the integer part of `speed` × its damage multiplier, and the whole doll stops dead.
void hurtDoll(DollPart& part, Collider& own, float speed);

}  // namespace projectile
}  // namespace tumble
