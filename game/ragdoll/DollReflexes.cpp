/*
 * Picks the doll's behaviour by testing the rules in order of priority, so a broken head outranks
 * a nearby vehicle, and a hip speed exactly at `relaxVelocity` counts as slow.
 */
#include "game/ragdoll/DollReflexes.h"

namespace tumble {

DOLL_SIMULATE_STATE chooseReflexState(const ReflexSituation& s) {
  if (s.headBroken || s.trunkTorn) return DOLL_SIMULATE_STATE::RELAX;
  if (s.nearVehicle && s.hasHolderJoints) return DOLL_SIMULATE_STATE::ON_VEHICLE;
  if (s.groundAhead || s.isGrounded)
    return s.hipSpeed > s.relaxVelocity ? DOLL_SIMULATE_STATE::GROUND_DEFEND : DOLL_SIMULATE_STATE::RELAX;
  return s.hipVerticalVelocity > 3 ? DOLL_SIMULATE_STATE::FLY_UP : DOLL_SIMULATE_STATE::FLY_DOWN;
}

}  // namespace tumble
