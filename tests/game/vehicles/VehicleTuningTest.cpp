// Every vehicle on level 0 (down the steep ramp, over the kicker into the steps, the jump and the
// wall): at full power it moves off, the doll holds on at the launch, the crash sheds parts, the
// run scores and ends by the count once the doll lies still; at half power it still goes and
// scores. The wheeled vehicles grip the plateau, so full power drives off clearly faster than half,
// and their crash tears the doll's holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/DollPart.h"
#include "game/vehicles/VehiclePart.h"
#include "tests/game/vehicles/GameWorld.h"
#include "tests/game/vehicles/VehicleIds.h"

namespace tumble::test {

namespace {

constexpr int kWheeled[] = {0, 2, 4, 5, 7, 8, 9};

bool isWheeled(int id) { return std::find(std::begin(kWheeled), std::end(kWheeled), id) != std::end(kWheeled); }

struct VehicleTally {
  int64_t total = 0, vehicle = 0;
  int breaks = 0;
  int held = 0;
  /// Holds still standing when the run ends.
  int heldAtEnd = 0;
  /// How far the vehicle's first part got in the first two seconds after the launch.
  float driven2s = 0;
  float travelled = 0;
  float seconds = 0;
  bool endedByCount = false;
};

VehicleTally playLevel0(int vehicleID, float power) {
  GameWorld w;
  w.choose(vehicleID);
  Vec3 start = w.doll().getPart("Hip").transform().position();
  w.launch(power);
  VehicleTally t;
  // Counted at the launch itself: the cannon's shot tears its holds before the first step.
  for (auto& j : w.doll().holderJoints) t.held += j && j->connectedBody() ? 1 : 0;
  float launched = Time::time();
  float from = w.vehicle().PartToPush()->transform().position().x;
  w.seconds(2);
  t.driven2s = w.vehicle().PartToPush()->transform().position().x - from;
  w.runToEnd();
  for (auto& j : w.doll().holderJoints) t.heldAtEnd += j && !j->isBroken() ? 1 : 0;
  t.seconds = Time::time() - launched;
  t.endedByCount = t.seconds < 89;
  t.total = w.gc().score.totalScore;
  t.vehicle = w.gc().score.vehicleScore;
  t.breaks = w.vehicle().totalBreaks;
  Vec3 end = w.doll().getPart("Hip").transform().position();
  t.travelled = end.x - start.x;
  return t;
}

}  // namespace

class VehicleOnLevel0 : public ::testing::TestWithParam<int> {};

TEST_P(VehicleOnLevel0, DrivesCrashesAndScores) {
  int id = GetParam();
  VehicleTally t = playLevel0(id, 1);
  std::printf("vehicle %d: total %lld vehicle %lld breaks %d held %d (%d at the end) travelled %.1f seconds %.1f\n", id,
              static_cast<long long>(t.total), static_cast<long long>(t.vehicle), t.breaks, t.held, t.heldAtEnd,
              t.travelled, t.seconds);
  EXPECT_GT(t.travelled, 15) << "the doll gets well away from the start";
  EXPECT_GT(t.total, 100);
  // The cannon stands where it is and the ball has only its horn to lose; the rest crash apart.
  if (id != kBall && id != kCannon) {
    EXPECT_GE(t.breaks, 1);
  }
  if (isWheeled(id)) {
    EXPECT_EQ(t.heldAtEnd, 0) << "the crash throws the doll off";
    EXPECT_GT(t.vehicle, 0) << "the crash sheds parts that score";
  }
  EXPECT_GE(t.held, 2) << "the doll takes hold at the launch";
  EXPECT_TRUE(t.endedByCount) << "the doll comes to rest on the level";
  EXPECT_GT(t.seconds, 5);
  EXPECT_LT(t.seconds, 25);
}

TEST_P(VehicleOnLevel0, AtHalfPowerStillGoesAndScores) {
  int id = GetParam();
  VehicleTally t = playLevel0(id, 0.5f);
  std::printf("vehicle %d at half power: total %lld travelled %.1f seconds %.1f\n", id, static_cast<long long>(t.total),
              t.travelled, t.seconds);
  // Half lit, the missile's thrust barely beats its weight and the rider's: it bursts over the
  // plateau and the doll comes down about where it started.
  if (id != kMissile) {
    EXPECT_GT(std::abs(t.travelled), 10) << "it gets the doll moving";
  }
  EXPECT_GT(t.total, 0);
  EXPECT_TRUE(t.endedByCount);
}

TEST(VehicleTuning, TheLaunchersGoFartherAtFullPowerThanAtHalf) {
  // The UFO flies the same at every power; the ball, the cannon and the missile do not.
  for (int id : {kBall, kCannon, 10}) {
    VehicleTally full = playLevel0(id, 1), half = playLevel0(id, 0.5f);
    EXPECT_GT(full.total, half.total) << "vehicle " << id;
  }
  VehicleTally full = playLevel0(kUFO, 1), half = playLevel0(kUFO, 0.5f);
  EXPECT_EQ(full.total, half.total);
}

TEST(VehicleTuning, WheeledVehiclesDriveOffFasterAtFullPower) {
  for (int id : kWheeled) {
    VehicleTally full = playLevel0(id, 1), half = playLevel0(id, 0.5f);
    std::printf("vehicle %d: %.1f units in 2 s at full power, %.1f at half\n", id, full.driven2s, half.driven2s);
    EXPECT_GT(full.driven2s, half.driven2s * 1.3f) << "vehicle " << id << ": the wheels grip, so power tells";
    EXPECT_GT(half.driven2s, 8) << "vehicle " << id << ": at half power it still drives off the plateau";
  }
  // The crash of these scores more at full power; the heavier ones stop dead at the steps at any
  // speed the ramp gives them, so theirs is left to chance.
  for (int id : {0, 2, 9}) {
    VehicleTally full = playLevel0(id, 1), half = playLevel0(id, 0.5f);
    EXPECT_GT(full.total, half.total) << "vehicle " << id;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, VehicleOnLevel0, ::testing::Range(0, 11));

}  // namespace tumble::test
