#pragma once
// A spinning blade a blade turret fires: flies like an arrow, bursts at once against scenery, and
// sticks into bodies (the doll stops dead and is hurt) to burst a second later, slowing time if it
// is still holding on.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/levels/Explosive.h"

namespace tumble {

class Collider;
class FixedJoint;
class SceneObject;

class ExplodingBlade : public Explosive {
 public:
  float speed = 30;
  bool canAttach = true;
  bool flying = false;
  Vec3 shootVector;
  Ref<Collider> collider;
  std::optional<RaycastHit> hitR;
  /// Degrees per second the blade's picture spins while it flies.
  float spinSpeed = 720;
  /// The picture that spins, set by the builder.
  Ref<SceneObject> picture;

  void shoot();
  void attach(Collider& c);
  /// Slow motion while the blade is still stuck in a body, if the player allows it.
  void SlowEffect();

  void onTriggerEnter(Collider& other) override;

 protected:
  void awake() override;
  void update() override;

 private:
  Ref<FixedJoint> joint_;
};

}  // namespace tumble
