// Every shipped level, launched without a vehicle and on wheeled ones at full and half power, and
// with each hazard prop on every placer: the doll comes to rest so the count ends the run before
// the time limit, and no part of it ever leaves the level (past its end walls, or down below its
// lowest ground).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/Catalogue.h"
#include "game/levels/Level.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/PropPlacer.h"
#include "game/ragdoll/DollPart.h"
#include "game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

/// The box the level's terrain spans; a doll part outside it has left the level.
struct Extent {
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = std::numeric_limits<float>::max();
  bool contains(Vec3 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY; }
};

Extent terrainExtent(const LevelEntry& entry) {
  ContentProblems problems;
  auto def = readLevelFile(entry, TUMBLE_SOURCE_DIR "/content", problems);
  Extent e;
  if (!def) return e;
  for (const TerrainPiece& t : def->terrain) {
    std::vector<Vec2> corners = t.points;
    if (t.isBox) {
      // A box's rotation can only widen it by its half diagonal.
      float r = t.angle == 0 ? 0 : 0.5f * std::hypot(t.size.x, t.size.y);
      Vec2 h = t.angle == 0 ? t.size * 0.5f : Vec2{r, r};
      corners = {t.center - h, t.center + h};
    }
    for (Vec2 c : corners) {
      e.minX = std::min(e.minX, c.x);
      e.maxX = std::max(e.maxX, c.x);
      e.minY = std::min(e.minY, c.y);
    }
  }
  return e;
}

struct Launch {
  int level;
  int vehicle;
  float power;
  /// The prop set on every placer of the level, or -1 for none.
  int prop = -1;
};

std::string launchName(const testing::TestParamInfo<Launch>& info) {
  const Launch& l = info.param;
  return "Level" + std::to_string(l.level) + (l.vehicle < 0 ? "NoVehicle" : "Vehicle" + std::to_string(l.vehicle)) +
         (l.prop < 0 ? "" : "Prop" + std::to_string(l.prop)) + (l.power < 1 ? "HalfPower" : "FullPower");
}

void PrintTo(const Launch& l, std::ostream* os) {
  *os << "level " << l.level << ", vehicle " << l.vehicle << ", prop " << l.prop << ", power " << l.power;
}

struct RunOutcome {
  GAMESTATE state = GAMESTATE::SIMULATING;
  float seconds = 0;
  /// The first doll part seen outside the level, and where; empty while none left it.
  std::string escaped;
  Extent level;
};

/// Plays one run of `l` on the real content, watching every doll part each frame.
RunOutcome play(const Launch& l, const LogCapture& log) {
  RunOutcome out;
  GameWorld world(l.level);
  const LevelEntry* entry = loadedCatalogue()->findLevel(l.level);
  if (!entry) {
    ADD_FAILURE() << "no level " << l.level;
    return out;
  }
  out.level = terrainExtent(*entry);
  EXPECT_LT(out.level.minX, out.level.maxX) << "the level file reads";
  if (l.vehicle >= 0) world.choose(l.vehicle);
  if (l.prop >= 0) {
    for (auto& placer : world.gc().currentLevel->placers) world.gc().placeProp(l.prop, *placer);
    world.engine.runFrames(1);
  }
  world.launch(l.power);

  const float start = Time::time();
  while (world.gc().State() == GAMESTATE::SIMULATING && Time::time() - start < 95) {
    world.engine.runFrames(1);
    for (const auto& part : world.doll().partOrder) {
      if (!part || !out.escaped.empty()) continue;
      Vec3 p = part->transform().position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !out.level.contains(p))
        out.escaped = part->object().name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                      ") after " + std::to_string(Time::time() - start) + " s";
    }
  }
  out.seconds = Time::time() - start;
  out.state = world.gc().State();
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("rror"), std::string::npos) << "logged: " << line;
  return out;
}

/// Plays the launch and expects the count to end it within `maxSeconds` with the doll inside.
void expectEndsByTheCountInside(const Launch& launch, float maxSeconds) {
  LogCapture log;
  RunOutcome r = play(launch, log);
  EXPECT_EQ(r.state, GAMESTATE::POSTGAME);
  EXPECT_LT(r.seconds, maxSeconds) << "the doll comes to rest and the count ends the run, before the 90 s limit";
  EXPECT_TRUE(r.escaped.empty()) << "left the level [" << r.level.minX << ", " << r.level.maxX << "] above "
                                 << r.level.minY << ": " << r.escaped;
}

class LevelRunTest : public testing::TestWithParam<Launch> {};

TEST_P(LevelRunTest, EndsByTheCountWithTheDollInsideTheLevel) { expectEndsByTheCountInside(GetParam(), 30); }

// A prop can hold a doll that comes to rest against it a while longer (a ram that keeps jostling
// it), but never until the time limit, and never throw it out of the level.
class PropRunTest : public testing::TestWithParam<Launch> {};

TEST_P(PropRunTest, EndsByTheCountWithTheDollInsideTheLevel) { expectEndsByTheCountInside(GetParam(), 85); }

constexpr int kLevelCount = 12;

TEST(LevelRunListTest, TheRunsCoverEveryLevelOfTheCatalogue) {
  GameWorld world(0);
  std::vector<int> ids;
  for (const LevelEntry& e : loadedCatalogue()->levels) ids.push_back(e.levelID);
  std::sort(ids.begin(), ids.end());
  std::vector<int> launched(kLevelCount);
  for (int i = 0; i < kLevelCount; ++i) launched[i] = i;
  EXPECT_EQ(ids, launched) << "a level added to the catalogue is launched below too";
}

std::vector<Launch> everyLevel() {
  std::vector<Launch> launches;
  // Bicycle, Sport Bike and Old Car: a light, a fast and a heavy wheeled vehicle.
  for (int level = 0; level < kLevelCount; ++level)
    for (int vehicle : {-1, 0, 2, 9})
      for (float power : {1.0f, 0.5f}) launches.push_back({level, vehicle, power});
  return launches;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRunTest, testing::ValuesIn(everyLevel()), launchName);

std::vector<Launch> everyProp() {
  std::vector<Launch> launches;
  for (int level = 0; level < kLevelCount; ++level)
    for (int prop = 0; prop < 10; ++prop)
      for (float power : {1.0f, 0.5f}) launches.push_back({level, -1, power, prop});
  return launches;
}

INSTANTIATE_TEST_SUITE_P(EveryProp, PropRunTest, testing::ValuesIn(everyProp()), launchName);

}  // namespace
}  // namespace tumble::test
