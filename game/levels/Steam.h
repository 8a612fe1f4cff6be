#pragma once
// A steam vent prop: every body in its plume is lifted along the vent's up axis each physics step,
// less so in slow motion.
#include "game/levels/Prop.h"

namespace tumble {

class Steam : public Prop {
 public:
  /// Upward acceleration, world units per second² at normal speed.
  float windForce = 30;

  void onTriggerStay(Collider& other) override;
};

}  // namespace tumble
