#pragma once
// The widest figures content may hold. Every shipped file lies far inside them; a figure beyond
// them is a slip of the pen (a stray exponent, a lost decimal point) that would throw a body off
// the map or turn the physics to infinities, so every content reader refuses it.
#include <cstddef>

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

// The most of each kind of thing one file may list. Every shipped file holds a small part of each;
// a level of one's own with 10^5 hazards took a run over a minute to set up and 10^6 crashed
// inside the physics library, so a list past its limit is refused before anything is built.

/// Hazards of a level (the shipped ones hold at most 12).
inline constexpr size_t kLevelHazards = 100;
/// Pieces of a level's terrain, counted after stairs and arcs are cut into their blocks.
inline constexpr size_t kTerrainPieces = 1000;
/// Corners of one polygon of terrain.
inline constexpr size_t kPolygonPoints = 256;
/// Obstacles of each of a level's three scattered groups.
inline constexpr size_t kObstaclesPerGroup = 50;
/// Prop placers of a level: each holds a prop the player may choose.
inline constexpr size_t kPlacers = 20;
/// Hazards and pictures of one prop.
inline constexpr size_t kPropHazards = 16;
inline constexpr size_t kPropPictures = 32;
/// Emitters of one effect (the shipped ones have at most 6).
inline constexpr size_t kEffectEmitters = 32;
/// Problems listed of one file: past them a file is broken beyond reading line by line.
inline constexpr size_t kProblemsListed = 100;

}  // namespace tumble::contentlimits
