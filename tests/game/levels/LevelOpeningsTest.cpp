// The shipped levels open each in their own way: few start the doll on a long flat ledge that only
// then falls away, with nothing else in sight, and every other one shows what it is about where
// the doll starts: a hazard, a belt or lava, or ground that is no flat ledge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "game/data/Catalogue.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/TerrainArt.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

/// How far ahead of the doll's start the opening is looked for, world units: about what the first
/// view and the first second of a run show.
constexpr float kAhead = 18;

struct Opening {
  /// How far the ground under the start stays level ahead of the doll.
  float flat = 0;
  /// Hazards, belts or lava within `kAhead` of the start.
  int features = 0;
  bool classicLedge() const { return flat >= 6 && features == 0; }
};

Opening openingOf(const LevelDefinition& def) {
  TerrainArt art = buildTerrainArt(def.terrain);
  Vec2 start = def.noVehicleSpawn;
  // The top of the ground under x, below the doll's start.
  auto ground = [&](float x) {
    float best = -std::numeric_limits<float>::infinity();
    for (const TerrainArt::Piece& p : art.pieces) {
      float top = 0, bottom = 0;
      if (surfaceAt(p.outline, x, top, bottom) && top <= start.y && top > best) best = top;
    }
    return best;
  };
  Opening o;
  float h0 = ground(start.x);
  for (float x = start.x; x < start.x + 40 && std::abs(ground(x) - h0) < 0.2f; x += 0.25f) o.flat = x - start.x;
  for (const LevelHazard& h : def.hazards)
    if (h.at.x > start.x - 2 && h.at.x < start.x + kAhead && h.at.y > start.y - 30 && h.at.y < start.y + 12) ++o.features;
  for (const TerrainArt::Piece& p : art.pieces)
    if (p.surface != TerrainSurface::Plain && p.right > start.x - 2 && p.left < start.x + kAhead) ++o.features;
  return o;
}

TEST(LevelOpenings, AtMostThreeLevelsStartOnAFlatLedgeWithNothingInSight) {
  GameWorld world(0);
  int classic = 0;
  for (const LevelEntry& e : loadedCatalogue()->levels) {
    ContentProblems problems;
    auto def = readLevelFile(e, TUMBLE_SOURCE_DIR "/content", problems);
    ASSERT_TRUE(def) << e.templateName;
    Opening o = openingOf(*def);
    std::printf("%-8s level ground ahead %5.2f, hazards and surfaces in sight %d%s\n", e.templateName.c_str(), o.flat,
                o.features, o.classicLedge() ? ": a flat ledge and a drop" : "");
    classic += o.classicLedge();
  }
  EXPECT_LE(classic, 3);
}

}  // namespace
}  // namespace tumble::test
