#pragma once
// A trigger volume that drops the scene into very slow motion once, for 40 real seconds.
#include "engine/core/Behaviour.h"

namespace tumble {

class SlowTimeOnHit : public Behaviour {
 public:
  bool slowing = false;

  void onTriggerEnter(Collider& other) override;

 private:
  Routine slow();
};

}  // namespace tumble
