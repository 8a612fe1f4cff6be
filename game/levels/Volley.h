#pragma once
// Aiming and firing, shared by the turrets and the arrow shower.
#include <string>

#include "engine/core/Math.h"

namespace tumble {

class GameRun;
class SceneObject;
class Transform;

namespace volley {

/// Turns `aimer` about the world's forward axis so that its right axis points at `target`.
void aim(Transform& aimer, const Vec3& target);
/// Creates a projectile from `templateName`, hands it `run` and shoots it (an `Arrow` or an
/// `ExplodingBlade`). Null, logged by the template store, when the template is unknown.
SceneObject* fire(const std::string& templateName, const Vec3& at, const Quat& rotation, GameRun* run);
/// Whether `c`'s object is a doll part that still exists.
bool isDollPart(const SceneObject& o);

}  // namespace volley
}  // namespace tumble
