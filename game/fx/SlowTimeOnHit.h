#pragma once
// A trigger volume that drops the scene into very slow motion once, for 40 real seconds. The
// spell ends through the game's time manager, never while the game is paused; a restart ends it
// and arms the volume again.
#include "engine/core/Behaviour.h"
#include "game/core/InRun.h"

namespace tumble {

class SlowTimeOnHit : public Behaviour, public InRun {
 public:
  bool slowing = false;

  void onTriggerEnter(Collider& other) override;
  /// Ends a running spell (the caller restores the time) and lets the next entry act again.
  void rearm();

 private:
  Routine slow();
};

}  // namespace tumble
