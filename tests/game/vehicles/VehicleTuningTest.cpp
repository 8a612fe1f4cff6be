// Every vehicle on level 0 (down the long ramp into the steps, the jump and the wall): at full
// power it moves off, the doll holds on at the launch, the crash sheds parts, the run scores and
// ends by the count once the doll lies still; at half power it still goes and scores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/DollPart.h"
#include "game/vehicles/VehiclePart.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {

namespace {

constexpr int kBall = 1, kCannon = 3, kUFO = 6;

struct Tally {
  int64_t total = 0, vehicle = 0;
  int breaks = 0;
  int held = 0;
  float travelled = 0;
  float seconds = 0;
  bool endedByCount = false;
};

Tally playLevel0(int vehicleID, float power) {
  GameWorld w;
  w.choose(vehicleID);
  Vec3 start = w.doll().getPart("Hip").transform().position();
  w.launch(power);
  Tally t;
  // Counted at the launch itself: the cannon's shot tears its holds before the first step.
  for (auto& j : w.doll().holderJoints) t.held += j && j->connectedBody() ? 1 : 0;
  float launched = Time::time();
  w.runToEnd();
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
  Tally t = playLevel0(id, 1);
  std::printf("vehicle %d: total %lld vehicle %lld breaks %d held %d travelled %.1f seconds %.1f\n", id,
              static_cast<long long>(t.total), static_cast<long long>(t.vehicle), t.breaks, t.held, t.travelled,
              t.seconds);
  EXPECT_GT(t.travelled, 15) << "the doll gets well away from the start";
  EXPECT_GT(t.total, 100);
  // The cannon stands where it is and the ball has only its horn to lose; the rest crash apart.
  if (id != kBall && id != kCannon) {
    EXPECT_GE(t.breaks, 1);
  }
  EXPECT_GE(t.held, 2) << "the doll takes hold at the launch";
  EXPECT_TRUE(t.endedByCount) << "the doll comes to rest on the level";
  EXPECT_GT(t.seconds, 5);
  EXPECT_LT(t.seconds, 25);
}

TEST_P(VehicleOnLevel0, AtHalfPowerStillGoesAndScores) {
  int id = GetParam();
  Tally t = playLevel0(id, 0.5f);
  std::printf("vehicle %d at half power: total %lld travelled %.1f seconds %.1f\n", id, static_cast<long long>(t.total),
              t.travelled, t.seconds);
  // The half-lit missile barely lifts and its blast may throw the doll back over the plateau.
  EXPECT_GT(std::abs(t.travelled), 10) << "it gets the doll moving";
  EXPECT_GT(t.total, 0);
  EXPECT_TRUE(t.endedByCount);
}

TEST(VehicleTuning, TheLaunchersGoFartherAtFullPowerThanAtHalf) {
  // The UFO flies the same at every power; the ball, the cannon and the missile do not.
  for (int id : {kBall, kCannon, 10}) {
    Tally full = playLevel0(id, 1), half = playLevel0(id, 0.5f);
    EXPECT_GT(full.total, half.total) << "vehicle " << id;
  }
  Tally full = playLevel0(kUFO, 1), half = playLevel0(kUFO, 0.5f);
  EXPECT_EQ(full.total, half.total);
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, VehicleOnLevel0, ::testing::Range(0, 11));

}  // namespace tumble::test
