#pragma once
// The points the doll itself gives: air time, flips and torn-off parts. Plain rules, so they can be
// read and checked apart from the physics that feeds them.
#include <cstdint>

namespace tumble::dollscore {

inline constexpr float kAirStep = 0.5f;     ///< seconds of flight per air score
inline constexpr float kAirScore = 100;     ///< points per step of the air score
inline constexpr float kFlipScore = 200;    ///< points per step of the flip score

/// Points of the next air score of a flight that has scored `airCount` times: 100, 200, 300, ...
int64_t airPoints(int airCount);

/// The physics step of normal play. The spin of a step counts its turned angle over this step, so a
/// flip at the normal step is what it always was (360 radians per second summed over steps, about
/// 0.95 of a turn) and a smaller step (slow motion) counts no more flips for the same turn.
inline constexpr float kNormalSpinStep = 1.0f / 60.0f;

/// Adds one physics step of `stepSeconds` of the hip's spin (radians per second about z) to
/// `rotation`, as the angle turned over `kNormalSpinStep`; past 360 either way it restarts at
/// 0, counts a flip in `flipCount` and returns the flip's points (200 × the flip's number in the
/// run). Returns 0 when no flip completes.
int64_t addSpin(float& rotation, float& flipCount, float angularVelocityZ, float stepSeconds);

/// Points for tearing off a part with damage multiplier `multi` when `tornCount` parts, this one
/// included, are off: 375 for the first arm, 450 for the second.
int64_t tearPoints(float multi, int tornCount);

}  // namespace tumble::dollscore
