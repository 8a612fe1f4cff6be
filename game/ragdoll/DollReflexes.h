#pragma once
// The doll's reflexes as plain rules: which behaviour a situation calls for, and the shape of the
// spring targets of every joint in each behaviour, which the skeleton file holds (degrees from the
// standing pose; the doll faces +x, positive turns counter-clockwise, so a leg at 120 is drawn up in
// front and a knee at -90 is bent back).
#include <string>

#include "game/core/Enums.h"

namespace tumble {

/// What the doll knows about itself when it picks a reflex.
struct ReflexSituation {
  bool headBroken = false;
  /// "Head", "Chest" or "Spine" torn off.
  bool trunkTorn = false;
  bool nearVehicle = false;
  /// Holder joints were made at the launch (intact or not).
  bool hasHolderJoints = false;
  /// A ground collider is near where the head will be in half a second.
  bool groundAhead = false;
  bool isGrounded = false;
  float hipSpeed = 0;
  float hipVerticalVelocity = 0;
  float relaxVelocity = 6;
};

/// The first behaviour that applies: limp when the head is broken or the trunk torn; holding on
/// while near the vehicle with holder joints; bracing near the ground while fast (limp when slow);
/// else flying up while rising faster than 3, else flailing on the way down.
DOLL_SIMULATE_STATE chooseReflexState(const ReflexSituation& s);

/// Spring targets of one joint, in degrees.
struct ReflexRow {
  std::string part;
  float groundDefend = 0, flyUp = 0, flyDownFirstHalf = 0, flyDownSecondHalf = 0;
};

/// Spring strength factor on the doll's `springForce` per behaviour: holding on stiffens, limp
/// goes soft.
inline constexpr float kOnVehicleSpringFactor = 2.0f;
inline constexpr float kRelaxSpringFactor = 0.75f;

}  // namespace tumble
