#pragma once
// The terrain of a level as it is drawn: each piece's outline, whether it stands on nothing below
// it (solid: its body reaches down out of the view) or floats over other ground (then posts hold
// it up from the ground beneath), worked out once from the level's pieces.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/levels/LevelTemplates.h"

namespace tumble {

struct TerrainArt {
  /// An edge whose outward normal points up by more than this (its y) is a lit top edge; one that
  /// points down by more, an underside.
  static constexpr float kFacing = 0.3f;
  struct Piece {
    /// Convex, counter-clockwise, in level coordinates.
    std::vector<Vec2> outline;
    float top = 0, bottom = 0, left = 0, right = 0;
    /// Nothing lies under it: its body goes on down to the bottom of any view.
    bool solid = true;
    /// A belt (moving at `speed` along the piece) or lava on top, or plain ground.
    TerrainSurface surface = TerrainSurface::Plain;
    float speed = 0;
    /// Where its top meets another top edge (of this piece or one drawn before it) at a corner:
    /// the lit edges of both are closed there, so no body colour shows between them.
    struct Join {
      Vec2 at;
      /// The two edges' unit normals, pointing into the ground.
      Vec2 inA, inB;
    };
    std::vector<Join> joins;
    /// Per edge of `outline` (from point i to i + 1): it lies against an edge of another piece, so
    /// it is inside the ground and never lit (the cuts between the segments of an arc).
    std::vector<bool> inside;
  };
  /// A post under a floating piece, from `top` down to the ground at `bottom` (none under it: the
  /// bottom of the view, at minus infinity).
  struct Post {
    Vec2 top;
    float bottom = 0;
    float width = 0.6f;
  };
  /// Lowest top first, so a higher piece is drawn over what lies beneath it.
  std::vector<Piece> pieces;
  std::vector<Post> posts;
  /// The box around every piece.
  Vec2 min, max;
};

TerrainArt buildTerrainArt(const std::vector<TerrainPiece>& terrain);

/// The top of the terrain at `x` that lies highest at or below `y`; none where no piece lies under
/// that point. Worked out from the outlines alone, so asking touches nothing of the physics.
std::optional<float> groundUnder(const TerrainArt& art, float x, float y);

/// The height of the upper surface of a convex outline at `x`, if `x` lies over it.
bool surfaceAt(const std::vector<Vec2>& outline, float x, float& top, float& bottom);

}  // namespace tumble
