#pragma once
// A turret prop that fires a volley of exploding blades at the first doll part in its volume.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/InRun.h"
#include "game/levels/Prop.h"

namespace tumble {

class SceneObject;

class BladeTurret : public Prop, public InRun {
 public:
  /// Template of the blades it fires.
  std::string arrowTemplate = "ExplodingBlade";
  Ref<SceneObject> aimer, barrel;
  /// Game seconds between shots.
  float delayShoot = 0.35f;
  /// Shots per volley.
  int arrowCount = 4;
  bool canAttack = true;

  /// Re-arms the turret; a volley in progress goes on.
  void allowShoot() { canAttack = true; }

  void onTriggerEnter(Collider& other) override;

 private:
  Routine shootVolley(Ref<SceneObject> target, float delay);
};

}  // namespace tumble
