/*
 * Adds a small turn about z on each update: at 720 degrees per second, 0.02 s gives 14.4 degrees.
 */
#include "game/kits/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tumble {

void Spinner::update() {
  Transform& t = transform();
  t.setLocalRotation(Quat::fromZ(degreesPerSecond * Time::deltaTime()) * t.localRotation());
}

}  // namespace tumble
