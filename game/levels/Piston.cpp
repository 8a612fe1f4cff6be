#include "game/levels/Piston.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace tumble {

void Piston::start() {
  if (random) {
    time = Random::shared().range(kTimeMin, kTimeMax);
    delay = Random::shared().range(0.0f, kDelayMax);
  }
  speed = amount / time;
  stopAllRoutines();
  startRoutine(moveRam());
}

Routine Piston::moveRam() {
  if (!mover) co_return;
  mover->transform().setLocalPosition({});
  float moved = 0;
  while (mover) {
    // The distance counter, not the position, ends each stroke. The ram moves from where its
    // transform stands, which follows a prop moved onto its placer at once.
    while (mover && moved < amount) {
      float step = speed * Time::fixedDeltaTime();
      mover->movePosition(mover->transform().position() - mover->transform().up() * step);
      moved += std::fabs(step);
      co_await nextFixedStep();
    }
    co_await waitSeconds(delay);
    moved = 0;
    co_await nextFixedStep();
    while (mover && moved < amount) {
      float step = speed * Time::fixedDeltaTime();
      mover->movePosition(mover->transform().position() + mover->transform().up() * step);
      moved += std::fabs(step);
      co_await nextFixedStep();
    }
    moved = 0;
  }
}

}  // namespace tumble
