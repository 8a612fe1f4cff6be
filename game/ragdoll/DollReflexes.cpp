#include "game/ragdoll/DollReflexes.h"

namespace tumble {

DOLL_SIMULATE_STATE chooseReflexState(const ReflexSituation& s) {
  if (s.headBroken || s.trunkTorn) return DOLL_SIMULATE_STATE::RELAX;
  if (s.nearVehicle && s.hasHolderJoints) return DOLL_SIMULATE_STATE::ON_VEHICLE;
  if (s.groundAhead || s.isGrounded)
    return s.hipSpeed > s.relaxVelocity ? DOLL_SIMULATE_STATE::GROUND_DEFEND : DOLL_SIMULATE_STATE::RELAX;
  return s.hipVerticalVelocity > 3 ? DOLL_SIMULATE_STATE::FLY_UP : DOLL_SIMULATE_STATE::FLY_DOWN;
}

const std::array<ReflexRow, 13>& reflexTable() {
  static const std::array<ReflexRow, 13> table{{
      {"Spine", -25, 10, -5, -5},
      {"Chest", -25, 10, -5, -5},
      {"Head", -25, 15, -10, -10},
      {"RightArm", 100, 140, 130, 100},
      {"RightHand", 30, 60, 45, 55},
      {"LeftArm", 140, 100, 100, 130},
      {"LeftHand", 60, 30, 55, 45},
      {"RightLeg", 120, -5, 15, 75},
      {"RightKnee", -90, -15, -10, -10},
      {"LeftLeg", 120, -20, 75, 15},
      {"LeftKnee", -90, -15, -10, -10},
      {"LeftFoot", 0, 0, -15, -15},
      {"RightFoot", 0, 0, -15, -15},
  }};
  return table;
}

}  // namespace tumble
