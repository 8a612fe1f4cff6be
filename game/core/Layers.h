#pragma once
// The physics and query layers the game puts its objects on.
#include "engine/physics/LayerMask.h"

namespace tumble::layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = LayerMask::kIgnoreRaycastLayer;
/// Terrain: what the doll's anti-tunnelling guard and ground checks look for.
inline constexpr int kGround = 8;
inline constexpr int kDoll = 9;
inline constexpr int kVehicle = 10;
/// Prop placers, which only the tap of the props view hits.
inline constexpr int kPropPlacer = 11;
inline constexpr int kProps = 12;
inline constexpr int kProjectiles = 13;

}  // namespace tumble::layers
