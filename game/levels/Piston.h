#pragma once
// A piston: its ram strokes out along its own down axis, pauses, strokes back and goes again, for
// as long as it exists, pounding whatever is in the way.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Rigidbody;

class Piston : public Behaviour {
 public:
  /// The kinematic ram that moves.
  Ref<Rigidbody> mover;
  /// Stroke length, world units.
  float amount = 3;
  /// Seconds per stroke.
  float time = 0.4f;
  /// Game seconds of pause at the outer end of the stroke.
  float delay = 0.5f;
  /// Draws `time` and `delay` at random before the first frame.
  bool random = false;
  float speed = 0;

  /// Ranges of the random draws.
  static constexpr float kTimeMin = 0.3f, kTimeMax = 0.65f, kDelayMax = 0.12f;

 protected:
  void start() override;

 private:
  Routine moveRam();
};

}  // namespace tumble
