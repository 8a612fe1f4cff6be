#include "game/levels/HazardSupports.h"

#include <cmath>
#include <limits>

#include "game/levels/LevelTemplates.h"
#include "game/levels/TerrainArt.h"

namespace tumble {

namespace {

/// Ground this close below a hazard's underside holds it up by itself.
constexpr float kResting = 0.4f;
/// Farther than this below, ground holds nothing up: the hazard hangs from above.
constexpr float kLongestPost = 8;
/// Closer than this beside a wall, the hazard is fixed to the wall.
constexpr float kOnWall = 0.6f;

struct Around {
  float below = -std::numeric_limits<float>::infinity();
  float above = std::numeric_limits<float>::infinity();
};

/// The nearest ground surfaces below `y - under` and above `y + over` at `x`.
Around groundAround(const TerrainArt& art, float x, float y, float under, float over) {
  Around a;
  for (const TerrainArt::Piece& p : art.pieces) {
    float top = 0, bottom = 0;
    if (!surfaceAt(p.outline, x, top, bottom)) continue;
    if (top <= y - under + kResting && top > a.below) a.below = top;
    if (bottom >= y + over && bottom < a.above) a.above = bottom;
  }
  return a;
}

/// Whether a wall's face lies within `reach` of (x, y) to one side.
bool besideWall(const TerrainArt& art, Vec2 at, float reach) {
  for (const TerrainArt::Piece& p : art.pieces)
    if (at.y <= p.top && at.y >= p.bottom && ((at.x >= p.right && at.x - p.right <= reach) ||
                                              (at.x <= p.left && p.left - at.x <= reach)))
      return true;
  return false;
}

void hold(const TerrainArt& art, Vec2 at, float under, float over, std::vector<HazardSupport>& out) {
  Around a = groundAround(art, at.x, at.y, under, over);
  float gap = at.y - under - a.below;
  if (gap <= kResting) return;
  if (gap <= kLongestPost) {
    out.push_back({at, a.below, false, 0.35f});
    return;
  }
  out.push_back({at, a.above, true, 0.3f});
}

}  // namespace

std::vector<HazardSupport> hazardSupports(const TerrainArt& art, const std::vector<LevelHazard>& hazards) {
  std::vector<HazardSupport> out;
  using K = LevelHazard::Kind;
  for (const LevelHazard& h : hazards) {
    switch (h.kind) {
      case K::Saw:
        if (!besideWall(art, h.at, h.saw.radius + kOnWall)) hold(art, h.at, h.saw.radius, h.saw.radius, out);
        break;
      case K::Bumper:
        if (!besideWall(art, h.at, h.bumper.radius + kOnWall)) hold(art, h.at, h.bumper.radius, h.bumper.radius, out);
        break;
      case K::ArrowShower: {
        // Only a strip that lies flat hangs; one standing on its end is fixed to a wall.
        float a = std::fmod(std::fabs(h.arrowShower.angle), 180.0f);
        if (a > 10 && a < 170) break;
        float reach = h.arrowShower.shootRange * 0.85f;
        for (float side : {-1.0f, 1.0f}) hold(art, {h.at.x + side * reach, h.at.y}, 0.4f, 0.4f, out);
        break;
      }
      default: break;
    }
  }
  return out;
}

}  // namespace tumble
