#pragma once
// The widest figures content may hold. Every shipped file lies far inside them; a figure beyond
// them is a slip of the pen (a stray exponent, a lost decimal point) that would throw a body off
// the map or turn the physics to infinities, so every content reader refuses it.
namespace tumble::contentlimits {

/// World units from a level's origin, or from a vehicle's or kit's own origin.
inline constexpr float kCoordinate = 100000;
/// Degrees of an angle or a turn.
inline constexpr float kAngle = 3600;
/// Forces, impulses, torques and break thresholds.
inline constexpr float kForce = 1e10f;
/// Any other figure that has no narrower range of its own.
inline constexpr float kAny = 1e10f;
/// Gravity, each way, in units per second squared (the game falls at 20).
inline constexpr float kGravity = 1000;
/// Seconds of a delay, a duration or a cycle.
inline constexpr float kSeconds = 3600;

}  // namespace tumble::contentlimits
