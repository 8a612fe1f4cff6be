#pragma once
// The chevrons of a steam vent's plume, climbing it: each child sprite of this object rises along
// the object's up axis from the bottom of the plume to its top, fading in at the bottom and out at
// the top, and starts again, so the plume reads as a lift even in a still frame's neighbours. Only
// drawing moves (the children carry no colliders); it runs on game time, so it stops in a pause.
#include "engine/core/Behaviour.h"

namespace tumble {

class PlumeArrows : public Behaviour {
 public:
  /// Where the chevrons climb from and to, along the object's up axis (local units).
  float bottom = 0, top = 10;
  /// Local units per game second.
  float speed = 4;

  /// How far up (0 at `bottom`, 1 at `top`) the `index`-th of `count` chevrons is after `time`
  /// seconds, and how opaque it is there.
  static float climb(int index, int count, float time, float speed, float height);
  static float opacity(float share);

 protected:
  void update() override;

 private:
  float time_ = 0;
};

}  // namespace tumble
