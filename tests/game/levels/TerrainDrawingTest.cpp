// The terrain as one surface: the cuts between an arc's segments lie inside the ground, corners
// where two tops meet are closed, and, drawn at a full-screen scale, the lit edge reaches the very
// surface of a slope and no body colour shows under a corner or along a curve.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "game/data/LevelEntry.h"
#include "game/levels/LevelPainter.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/TerrainArt.h"

namespace tumble::test {
namespace {

TerrainPiece ramp(Vec2 from, Vec2 to, float base, size_t entry) {
  TerrainPiece p;
  p.isBox = false;
  p.points = {{from.x, base}, {to.x, base}, to, from};
  p.entry = entry;
  return p;
}

std::vector<TerrainPiece> arc(Vec2 c, float r, float from, float to, int segments, size_t entry) {
  std::vector<TerrainPiece> out;
  for (int i = 0; i < segments; ++i) {
    float a0 = (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
    float a1 = (from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(segments)) * kDeg2Rad;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    TerrainPiece t;
    t.isBox = false;
    t.points = {c + d0 * r, c + d1 * r, c + d1 * (r + 2), c + d0 * (r + 2)};
    t.entry = entry;
    out.push_back(t);
  }
  return out;
}

size_t insideEdges(const TerrainArt& art) {
  size_t n = 0;
  for (const auto& p : art.pieces)
    for (bool in : p.inside) n += in;
  return n;
}

size_t joins(const TerrainArt& art) {
  size_t n = 0;
  for (const auto& p : art.pieces) n += p.joins.size();
  return n;
}

TEST(TerrainArt, TheCutsOfAnArcLieInsideTheGroundAndItsCornersAreJoined) {
  TerrainArt art = buildTerrainArt(arc({0, 10}, 10, 180, 360, 12, 0));
  EXPECT_EQ(insideEdges(art), 2u * 11) << "each of the eleven cuts, from both sides";
  EXPECT_GT(joins(art), 0u) << "the lit segments meet at closed corners";
}

TEST(TerrainArt, TwoRampsLaidEndToEndMeetAtOneJoinAndNothingElseIsInside) {
  TerrainArt valley = buildTerrainArt({ramp({0, 10}, {10, 0}, -10, 0), ramp({10, 0}, {20, 4}, -10, 1)});
  EXPECT_EQ(joins(valley), 1u);
  EXPECT_EQ(insideEdges(valley), 2u) << "their shared upright side";
  TerrainArt straight = buildTerrainArt({ramp({0, 10}, {10, 5}, -10, 0), ramp({10, 5}, {20, 0}, -10, 1)});
  EXPECT_EQ(joins(straight), 0u) << "one straight slope has no corner to close";
  TerrainArt apart = buildTerrainArt({ramp({0, 10}, {10, 0}, -10, 0), ramp({12, 0}, {20, 4}, -10, 1)});
  EXPECT_EQ(joins(apart), 0u);
}

// Drawn as the gameplay camera draws it in flight at 1920 x 1080: about 45 pixels a unit.
struct Drawn {
  Engine engine;
  Image image{1920, 1080};
  Vec2 lo, hi;
  LevelTheme theme;

  Drawn(std::vector<TerrainPiece> terrain, Vec2 worldMin, Vec2 worldMax) : lo(worldMin), hi(worldMax) {
    LevelDefinition def;
    def.terrain = std::move(terrain);
    theme.skyTop = theme.skyBottom = Color::fromHex("#3f8fd8");
    theme.ground = Color::fromHex("#6b4a32");
    theme.groundTop = Color::fromHex("#69b04a");
    def.theme = theme;
    LevelEntry entry;
    entry.templateName = "drawn";
    registerLevelTemplate(engine, entry, std::move(def));
    EXPECT_TRUE(paintLevelImage(image, "drawn", lo, hi));
  }
  /// The pixel of a world point: the picture keeps its height from `lo` to `hi` and its middle.
  Color at(Vec2 world) const {
    float ppu = static_cast<float>(image.height) / (hi.y - lo.y), cx = (lo.x + hi.x) * 0.5f;
    int x = static_cast<int>((world.x - cx) * ppu + static_cast<float>(image.width) * 0.5f);
    int y = static_cast<int>((hi.y - world.y) * ppu);
    return image.colorAt(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
  }
  float pixel() const { return (hi.y - lo.y) / static_cast<float>(image.height); }
  bool body(const Color& c) const { return std::abs(c.r - theme.ground.r) + std::abs(c.g - theme.ground.g) < 0.08f; }
};

TEST(TerrainDrawing, NoBodyColourShowsUnderTheCornerWhereTwoSlopesMeet) {
  Drawn d({ramp({0, 10}, {10, 0}, -10, 0), ramp({10, 0}, {20, 4}, -10, 1)}, {-2, -6}, {22, 6});
  for (float depth = 0.02f; depth < 0.35f; depth += d.pixel())
    EXPECT_FALSE(d.body(d.at({10, -depth}))) << "body colour " << depth << " under the corner";
}

TEST(TerrainDrawing, TheLitEdgeOfASlopeReachesItsSurfaceWithNoBodyColourOutsideIt) {
  Drawn d({ramp({0, 10}, {10, 0}, -10, 0)}, {-2, -6}, {22, 6});
  for (float x = 5; x < 9.5f; x += 0.013f) {
    float surface = 10 - x;
    // Just outside the slope, and on its very line: sky or the lit edge, never the body.
    for (float off : {0.0f, 0.5f, 1.0f}) {
      Color c = d.at({x, surface + off * d.pixel()});
      EXPECT_FALSE(d.body(c)) << "body colour " << off << " px over the surface at x " << x;
    }
  }
}

TEST(TerrainDrawing, AHalfPipeIsOneLitCurveWithNoBodyColourAtItsCuts) {
  Drawn d(arc({10, 10}, 10, 180, 360, 24, 0), {-2, -6}, {22, 6});
  // Across its lower part (the walls are too steep to be lit), just under the riding surface.
  for (float x = 4; x < 16; x += 0.017f) {
    float surface = 10 - std::sqrt(100 - (x - 10) * (x - 10));
    EXPECT_FALSE(d.body(d.at({x, surface - 0.15f}))) << "body colour under the surface at x " << x;
  }
}

}  // namespace
}  // namespace tumble::test
