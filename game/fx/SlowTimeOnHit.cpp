#include "game/fx/SlowTimeOnHit.h"

#include "engine/core/Time.h"

namespace tumble {

void SlowTimeOnHit::onTriggerEnter(Collider&) {
  if (slowing) return;
  slowing = true;
  stopAllRoutines();
  startRoutine(slow());
}

Routine SlowTimeOnHit::slow() {
  Time::setTimeScale(0.1);
  Time::setFixedDeltaTime(0.002);
  co_await waitRealSeconds(40);
  Time::setTimeScale(1);
  Time::setFixedDeltaTime(0.02);
}

}  // namespace tumble
