#pragma once
// How far the doll files and the pose files may reach: beyond these a number is a typing slip, not
// a doll.

namespace tumble {

/// How far from the hip a doll's points and sizes, or a pose's hip offset, reach: doll units (a doll
/// stands about 4 tall).
inline constexpr float kDollReach = 100;
/// Degrees of a hinge limit, a spring target or a posed part, either way.
inline constexpr float kDollTurn = 360;

}  // namespace tumble
