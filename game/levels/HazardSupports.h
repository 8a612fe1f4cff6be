#pragma once
// What holds up the level's own hazards that do not rest on anything: a post down to the ground
// when the ground is near below, else a chain up to the ground overhead or out of the top of any
// view. Worked out once from the level's hazards and its terrain as drawn.
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

struct LevelHazard;
struct TerrainArt;

struct HazardSupport {
  /// Where it holds the hazard.
  Vec2 at;
  /// The height of its other end: the ground below for a post; the ground above, or +infinity
  /// (the top of any view), for a chain.
  float end = 0;
  bool chain = false;
  /// World units across.
  float width = 0.35f;
};

/// The supports of `hazards` over `art`: saws and bumpers, and the two ends of a level arrow
/// shower that lies flat. A hazard resting on the ground, or on a wall's face, needs none.
std::vector<HazardSupport> hazardSupports(const TerrainArt& art, const std::vector<LevelHazard>& hazards);

}  // namespace tumble
