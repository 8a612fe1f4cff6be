#include "game/vehicles/Vehicle.h"

namespace tumble {

void Vehicle::startEngine(float /*amount*/, Doll* /*d*/) {
  running = true;
  timeRun = 0;
}

void Vehicle::stopEngine() { running = false; }

}  // namespace tumble
