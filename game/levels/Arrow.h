#pragma once
// An arrow: flies straight once shot, sticks into the first solid thing it meets, hurts and stops
// the doll, and sets off explosives and bombs it strikes. A stuck arrow stays until the level is
// reset, and as a ground detector it takes part in the doll's ground search.
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/ragdoll/GroundDetector.h"

namespace tumble {

class AudioClip;
class AudioSource;
class Collider;

class Arrow : public GroundDetector {
 public:
  /// World units per second.
  float speed = 40;
  std::shared_ptr<AudioClip> shootClip, hitClip;
  bool canAttach = true;
  bool flying = false;
  Vec3 shootVector;
  Ref<Collider> collider;
  std::optional<RaycastHit> hitR;
  Ref<AudioSource> arrowAudio;

  /// Starts the flight along the arrow's own right axis, leaving its launcher.
  void shoot();
  /// What the arrow does to `c`, which it flew into.
  void attach(Collider& c);

  void onTriggerEnter(Collider& other) override;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tumble
