// What holds up a level's hazards, over a small terrain: a floor from x -50 to 50 with its top at
// 0, a ceiling slab over x 20..30 with its underside at 30, and a wall whose left face is at x 40.
#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/HazardSupports.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/TerrainArt.h"

namespace tumble::test {
namespace {

TerrainPiece box(Vec2 center, Vec2 size, size_t entry) {
  TerrainPiece p;
  p.center = center;
  p.size = size;
  p.entry = entry;
  return p;
}

const TerrainArt& terrain() {
  static const TerrainArt art =
      buildTerrainArt({box({0, -5}, {100, 10}, 0), box({25, 32}, {10, 4}, 1), box({45, 30}, {10, 60}, 2)});
  return art;
}

LevelHazard saw(Vec2 at, float radius = 1.5f) {
  LevelHazard h;
  h.kind = LevelHazard::Kind::Saw;
  h.at = at;
  h.saw.radius = radius;
  return h;
}

LevelHazard shower(Vec2 at, float angle) {
  LevelHazard h;
  h.kind = LevelHazard::Kind::ArrowShower;
  h.at = at;
  h.arrowShower.angle = angle;
  h.arrowShower.shootRange = 4;
  return h;
}

TEST(HazardSupports, EachHazardIsHeldByWhatIsNearest) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    LevelHazard hazard;
    bool held, chain;
    float end;
  } cases[] = {
      {"a saw on the floor", saw({0, 1.6f}), false, false, 0},
      {"a saw a little above the floor stands on a post", saw({0, 5}), true, false, 0},
      {"a saw high above the floor hangs out of the view", saw({0, 20}), true, true, inf},
      {"a saw high under the slab hangs from it", saw({25, 20}), true, true, 30},
      {"a saw at the wall's face is fixed to it", saw({38.2f, 20}), false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<HazardSupport> s = hazardSupports(terrain(), {c.hazard});
    ASSERT_EQ(s.size(), c.held ? 1u : 0u);
    if (!c.held) continue;
    EXPECT_EQ(s[0].chain, c.chain);
    EXPECT_FLOAT_EQ(s[0].end, c.end);
    EXPECT_FLOAT_EQ(s[0].at.x, c.hazard.at.x);
  }
}

TEST(HazardSupports, AFlatArrowShowerHangsByBothEndsAndOneOnItsEndByNone) {
  std::vector<HazardSupport> flat = hazardSupports(terrain(), {shower({0, 20}, 180)});
  ASSERT_EQ(flat.size(), 2u);
  EXPECT_TRUE(flat[0].chain && flat[1].chain);
  EXPECT_LT(flat[0].at.x, 0);
  EXPECT_GT(flat[1].at.x, 0);
  EXPECT_TRUE(hazardSupports(terrain(), {shower({0, 20}, 90)}).empty());
  // Explosives and vents stand on what they stand on.
  LevelHazard crate;
  crate.kind = LevelHazard::Kind::Explosive;
  crate.at = {0, 20};
  EXPECT_TRUE(hazardSupports(terrain(), {crate}).empty());
}

}  // namespace
}  // namespace tumble::test
