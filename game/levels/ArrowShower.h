#pragma once
// A strip that fires waves of arrows along its up axis once a doll part comes into its volume: two
// arrows a wave from random points across the strip, `arrowCount` waves.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/InRun.h"

namespace tumble {

class ArrowShower : public Behaviour, public InRun {
 public:
  std::string arrowTemplate = "Arrow";
  /// Waves per volley.
  int arrowCount = 8;
  /// Game seconds after each wave.
  float delayShoot = 0.15f;
  /// Half-width of the strip, world units along the shower's right axis.
  float shootRange = 6;
  bool canAttack = true;

  /// Re-arms the shower; a volley in progress goes on.
  void allowShoot() { canAttack = true; }

  void onTriggerEnter(Collider& other) override;

 private:
  Routine shootWaves();
};

}  // namespace tumble
