// The flight view on top of the follow camera: what it asks for from a doll's height and speed,
// and, over runs of every shipped level, that it keeps the ground under a flying doll in the
// picture for most of every flight, where the follow camera alone loses it, and closes in again
// once the doll has come down.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/fx/IngameCamera.h"
#include "game/levels/Level.h"
#include "game/levels/LevelArt.h"
#include "game/levels/TerrainArt.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

TEST(FlightView, AsksForTheGroundUnderTheDollAndAheadOfItAndMoreRoomWhenFast) {
  constexpr float rest = 10.5f, aspect = 16.0f / 9;
  const float m = IngameCamera::kGroundMargin;
  struct Case {
    const char* what;
    FlightSight sight;
    float size;
  };
  const Case cases[] = {
      {"standing: the follow zoom's own size", {{0, 2, 0}, {}, 0.0f, 0.0f}, rest},
      {"30 over the ground: the ground and the margin", {{0, 30, 0}, {}, 0.0f, 0.0f}, 30 + m},
      {"the ground ahead lies lower", {{0, 10, 0}, {}, 0.0f, -20.0f}, 30 + m},
      {"no ground below at all: the rest size", {{0, 10, 0}, {}, std::nullopt, std::nullopt}, rest},
      {"fast: the speed's share", {{0, 2, 0}, {0, -30, 0}, 0.0f, 0.0f}, rest + IngameCamera::kSpeedZoom * 22},
      {"fast sideways: the point ahead stays inside the sides",
       {{0, 2, 0}, {60, 0, 0}, 0.0f, 0.0f},
       std::max((60 * IngameCamera::kLookAhead + m) / aspect, rest + IngameCamera::kSpeedZoom * 52)},
      {"far up: no wider than the largest flight view", {{0, 400, 0}, {}, 0.0f, 0.0f}, IngameCamera::kMaxFlightZoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(IngameCamera::flightView(c.sight, aspect, rest), c.size, 1e-3f);
  }
}

struct FlightTally {
  int flying = 0, groundInView = 0;
  float share() const { return flying ? static_cast<float>(groundInView) / static_cast<float>(flying) : 1; }
};

/// Plays one run and counts the physics frames the doll flies, and those in which the ground right
/// under it lies inside the camera's view.
FlightTally fly(int level, int vehicle, float power, bool flightZoom) {
  FlightTally t;
  GameWorld w(level);
  if (vehicle >= 0) w.choose(vehicle);
  IngameCamera* camera = w.gc().iCamera.get();
  EXPECT_TRUE(camera);
  if (!camera) return t;
  camera->flightZoom = flightZoom;
  std::shared_ptr<const TerrainArt> terrain = terrainOf(w.gc().currentLevel->object());
  EXPECT_TRUE(terrain);
  if (!terrain) return t;
  w.launch(power);
  float start = Time::time();
  while (w.gc().State() == GAMESTATE::SIMULATING && Time::time() - start < 30) {
    w.engine.runFrames(1);
    if (w.doll().isGrounded || Time::time() - start < 0.3f) continue;
    Transform* spine = w.doll().transformToFollow();
    if (!spine) continue;
    Vec3 at = spine->position();
    std::optional<float> ground = groundUnder(*terrain, at.x, at.y);
    if (!ground) continue;  // flying over nothing: nothing to keep in view
    ++t.flying;
    Vec3 c = camera->transform().position();
    Vec2 half = camera->cam->halfExtents();
    if (std::abs(at.x - c.x) <= half.x && std::abs(*ground - c.y) <= half.y) ++t.groundInView;
  }
  return t;
}

struct Group {
  const char* name;
  std::vector<int> vehicles;
  /// The least share of flying frames with the ground in view, on each level and over all of them.
  float eachLevel, overAll;
};

/// Flies every vehicle of `g` on every level at full power, with and without the flight view,
/// prints the shares and checks them.
void expectGroundInView(const Group& g) {
  FlightTally all, allFollowOnly;
  for (int level = 0; level < 12; ++level) {
    FlightTally with, without;
    for (int v : g.vehicles) {
      FlightTally a = fly(level, v, 1, true), b = fly(level, v, 1, false);
      with.flying += a.flying;
      with.groundInView += a.groundInView;
      without.flying += b.flying;
      without.groundInView += b.groundInView;
    }
    // The figures, for whoever tunes the camera or a level.
    std::printf("%s, level %2d: ground in view %5.1f%% of %5d flying frames (follow camera alone %5.1f%%)\n", g.name,
                level, 100 * with.share(), with.flying, 100 * without.share());
    EXPECT_GE(with.share(), g.eachLevel) << g.name << ", level " << level;
    EXPECT_GE(with.share() + 1e-4f, without.share()) << g.name << ", level " << level << ": never worse than without";
    all.flying += with.flying;
    all.groundInView += with.groundInView;
    allFollowOnly.flying += without.flying;
    allFollowOnly.groundInView += without.groundInView;
  }
  std::printf("%s, every level: ground in view %5.1f%% of %d flying frames (follow camera alone %5.1f%%)\n", g.name,
              100 * all.share(), all.flying, 100 * allFollowOnly.share());
  EXPECT_GE(all.share(), g.overAll) << g.name;
}

// No vehicle and the wheeled ones (a light, a fast and a heavy one): throws and jumps off the
// ground, tens of units high at most. Off the cliff and the tower (levels 6 and 10) a doll falls
// farther than the widest view, so there it keeps the ground for about half the fall.
TEST(FlightView, KeepsTheGroundUnderAThrownDollInThePictureOnEveryLevel) {
  expectGroundInView({"thrown", {-1, 0, 2, 9}, 0.5f, 0.85f});
}

// The cannon, the UFO and the missile climb a hundred units and more, higher than the widest
// flight view reaches; there the view keeps the ground for part of the flight only.
TEST(FlightView, KeepsTheGroundInThePictureForPartOfTheHighestFlights) {
  expectGroundInView({"high fliers", {3, 6, 10}, 0.25f, 0.5f});
}

TEST(FlightView, OpensForAFlightAndClosesAgainOnceTheDollIsDown) {
  GameWorld w(6);  // off the cliff's top, some sixty units down to the canyon floor
  IngameCamera& camera = *w.gc().iCamera;
  float atRest = camera.cam->size;
  w.launch(1);
  float widest = 0;
  for (int i = 0; i < 4 * 60; ++i) {
    w.engine.runFrames(1);
    widest = std::max(widest, camera.cam->size);
  }
  EXPECT_GT(widest, atRest * 2) << "the drop opens the view";
  w.runToEnd();
  w.seconds(3);
  EXPECT_NEAR(camera.cam->size, atRest, atRest * 0.1f) << "and it closes in on the doll at rest";
}

}  // namespace
}  // namespace tumble::test
