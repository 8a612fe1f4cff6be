#pragma once
// A turret prop: the first doll part to come into its volume draws a volley of ten arrows, aimed
// anew at that part for every shot. It fires again only after the next run re-arms it.
#include <string>

#include "engine/core/Ref.h"
#include "game/core/InRun.h"
#include "game/levels/Prop.h"

namespace tumble {

class SceneObject;
class Transform;

class ArrowTurret : public Prop, public InRun {
 public:
  /// Template of the arrows it fires.
  std::string arrowTemplate = "Arrow";
  /// Turned towards the target; `barrel` is where arrows appear.
  Ref<SceneObject> aimer, barrel;
  /// Game seconds between shots.
  float delayShoot = 0.12f;
  int arrowCount = 10;
  bool canAttack = true;

  /// Re-arms the turret and ends a volley in progress.
  void ResetObject();

  void onTriggerEnter(Collider& other) override;

 protected:
  void update() override;

 private:
  Routine shootVolley(Ref<SceneObject> target, float delay);
};

}  // namespace tumble
