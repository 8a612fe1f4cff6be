#pragma once
// Turns its object about the view axis at a steady rate in game time (the pinwheel's fan).
#include "engine/core/Behaviour.h"

namespace tumble {

class Spinner : public Behaviour {
 public:
  /// Degrees per game second; positive turns counter-clockwise.
  float degreesPerSecond = 720;

 protected:
  void update() override;
};

}  // namespace tumble
